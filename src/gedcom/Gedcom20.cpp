// GEDCOM 2.0: FAMI and EOF records mapped to FAM and TRLR, and the links these files hold in
// level-2 lines under FAM, PARE, SIBL, HUSB, WIFE and CHIL groups: made as they are read, or,
// for a spouse's other families and older siblings, at the end of the file.
#include <algorithm>
#include <vector>

#include "core/Model.h"
#include "core/RecordKeys.h"
#include "gedcom/LegacyFormats.h"
#include "gedcom/LineMessages.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "gedcom/LoadParts.h"

namespace kinlet {

namespace {

// Tags renamed wherever they stand.
struct RenameRow {
    std::string_view tag;
    std::string_view renamed;
};
constexpr RenameRow kRenames[] = {
    {"FAMI", "FAM"},
    {"EOF", "TRLR"},
};

// What a level-2 line with a value makes, by its record, its level-1 group and its tag.
enum class LinkLine {
    OwnFamily,    // the person gets the family as own family
    ParentFamily, // the person gets the family as parent family
    OlderSibling, // the person's next older sibling, placed before the person at the end
    Child,        // the family gets the child
    Husband,      // the family gets its husband, remembered for OTHE
    Wife,
    OtherFamily, // the remembered spouse's other family, linked at the end
};
struct LinkLineRow {
    std::string_view record;
    std::string_view group;
    std::string_view tag;
    LinkLine link;
};
constexpr LinkLineRow kLinkLines[] = {
    {"INDI", "FAM", "RFN", LinkLine::OwnFamily},
    {"INDI", "PARE", "RFN", LinkLine::ParentFamily},
    {"INDI", "SIBL", "OLD", LinkLine::OlderSibling},
    {"FAM", "CHIL", "YOUN", LinkLine::Child},
    {"FAM", "HUSB", "RFN", LinkLine::Husband},
    {"FAM", "WIFE", "RFN", LinkLine::Wife},
    {"FAM", "HUSB", "OTHE", LinkLine::OtherFamily},
    {"FAM", "WIFE", "OTHE", LinkLine::OtherFamily},
};

// Lines whose value is the id of another record; the lexer delivers it as a pointer.
constexpr std::string_view kReferenceTags[] = {"RFN", "OTHE", "OLD", "YOUN"};

bool IsLinkTag(std::string_view tag) {
    return tag == "FAMS" || tag == "FAMC" || tag == "CHIL" || tag == "HUSB" || tag == "WIFE";
}

// Two keys: a person and the next older sibling, or a family and a spouse.
struct KeyPair {
    std::string first;
    std::string second;
};

class Gedcom20Format final : public LegacyFormat {
public:
    explicit Gedcom20Format(std::string_view fileNumber) : fileNumber_(fileNumber) {}

    LegacyPlacement ConvertLine(const LoadParts& parts, LoaderLine& line,
                                const LoaderRecord& record, LineMessages& messages) override;
    void EndRecord(const LoadParts&, const LoaderRecord&) override {}
    void EndFile(const LoadParts& parts) override;

private:
    void MakeLink(const LoadParts& parts, LinkLine link, std::string key,
                  const LoaderRecord& record, LineMessages& messages);
    void MoveOlderSibling(const LoadParts& parts, const KeyPair& pair);

    std::string fileNumber_;
    std::string groupTag_;               // of the current level-1 group
    std::string spouse_;                 // the key of the current group's husband or wife
    std::vector<KeyPair> otherFamilies_; // other family, spouse
    std::vector<KeyPair> olderSiblings_; // person, older sibling
};

LegacyPlacement Gedcom20Format::ConvertLine(const LoadParts& parts, LoaderLine& line,
                                            const LoaderRecord& record, LineMessages& messages) {
    LegacyPlacement placement;
    for (const RenameRow& row : kRenames)
        if (line.tag == row.tag) line.tag.assign(row.renamed);
    for (std::string_view reference : kReferenceTags) {
        if (line.tag == reference && !line.pointer.empty()) {
            line.value = std::move(line.pointer);
            line.pointer.clear();
        }
    }
    if (line.level <= 1) spouse_.clear();
    if (line.level == 0) {
        groupTag_.clear();
    } else if (line.level == 1) {
        groupTag_ = line.tag;
        placement.linksBelow = IsLinkTag(line.tag) && line.pointer.empty();
    } else if (line.level == 2 && !line.value.empty() && record.index >= 0) {
        for (const LinkLineRow& row : kLinkLines) {
            if (row.record == record.type && row.group == groupTag_ && row.tag == line.tag) {
                MakeLink(parts, row.link, fileNumber_ + line.value, record, messages);
                break;
            }
        }
    }
    ConvertLegacyValue(line, parts.texts, messages);
    return placement;
}

void Gedcom20Format::MakeLink(const LoadParts& parts, LinkLine link, std::string key,
                              const LoaderRecord& record, LineMessages& messages) {
    switch (link) {
    case LinkLine::OwnFamily:
        LinkIndiFAMS(parts.model, parts.texts, record.index, key, messages);
        break;
    case LinkLine::ParentFamily:
        LinkIndiFAMC(parts.model, parts.texts, record.index, key, messages);
        break;
    case LinkLine::OlderSibling:
        olderSiblings_.push_back({std::string(record.key), std::move(key)});
        break;
    case LinkLine::Child:
        LinkFamCHIL(parts.model, record.index, key, messages);
        break;
    case LinkLine::Husband:
    case LinkLine::Wife:
        LinkFamSpouse(parts.model,
                      link == LinkLine::Husband ? TIndiFamLink::HUSB : TIndiFamLink::WIFE,
                      record.index, key, messages);
        spouse_ = std::move(key);
        break;
    case LinkLine::OtherFamily:
        // Without a spouse named before it in its group the line names nobody's family.
        if (!spouse_.empty()) otherFamilies_.push_back({std::move(key), spouse_});
        break;
    }
}

void Gedcom20Format::EndFile(const LoadParts& parts) {
    LogLineMessages messages(parts.log, parts.texts, 0);
    for (const KeyPair& pair : otherFamilies_) {
        const int spouse = FindIndi(parts.model, pair.second);
        if (spouse < 0)
            ReportMissingPerson(parts, pair.second);
        else
            LinkOwnFamily(parts, spouse, pair.first, messages);
    }
    for (const KeyPair& pair : olderSiblings_)
        MoveOlderSibling(parts, pair);
}

// The older sibling's link moves to stand just before the person's in the children of the
// person's first parent family. The family side now names the sibling: a link only the child
// made becomes two-sided.
void Gedcom20Format::MoveOlderSibling(const LoadParts& parts, const KeyPair& pair) {
    Model& model = parts.model;
    const int person = FindIndi(model, pair.first);
    const int sibling = FindIndi(model, pair.second);
    if (person < 0) ReportMissingPerson(parts, pair.first);
    if (sibling < 0) ReportMissingPerson(parts, pair.second);
    if (person < 0 || sibling < 0 || person == sibling) return;
    const int personLink = model.Indis[person].FirstFAMC;
    if (personLink < 0) return;
    const int siblingLink = FindChildLink(model, sibling, model.FCs[personLink].Parents);
    if (siblingLink < 0) return;
    MoveChildBefore(model, siblingLink, personLink);
    TFC& moved = model.FCs[siblingLink];
    if (moved.LinkType == TIndiFamLink::FAMC) moved.LinkType = TIndiFamLink::FAMC_CHIL;
}

} // namespace

std::unique_ptr<LegacyFormat> MakeGedcom20Format(std::string_view fileNumber) {
    return std::make_unique<Gedcom20Format>(fileNumber);
}

} // namespace kinlet
