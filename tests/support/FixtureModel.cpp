// Fixture models for the report writers' tests.
#include "support/FixtureModel.h"

#include <charconv>
#include <vector>

#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/Today.h"
#include "gedcom/Linking.h"
#include "report/Output.h"
#include "support/MessageList.h"

namespace kinlet::testing {
namespace {

struct RawLine {
    int level = 0;
    std::string id;
    std::string tag;
    std::string value;
    bool IsPointer() const {
        return value.size() > 2 && value.front() == '@' && value.back() == '@' &&
               value.find(' ') == std::string::npos;
    }
};

std::vector<RawLine> ReadLines(std::string_view text) {
    std::vector<RawLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view row = TrimWhitespace(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (row.empty()) continue;
        RawLine& line = lines.emplace_back();
        const std::size_t space = row.find(' ');
        std::from_chars(row.data(), row.data() + row.size(), line.level);
        row = space == std::string_view::npos ? std::string_view() : row.substr(space + 1);
        if (row.starts_with('@')) {
            const std::size_t idEnd = row.find("@ ", 1);
            line.id = row.substr(0, idEnd + 1);
            row = row.substr(idEnd + 2);
        }
        const std::size_t tagEnd = row.find(' ');
        line.tag = row.substr(0, tagEnd);
        if (tagEnd != std::string_view::npos) line.value = row.substr(tagEnd + 1);
    }
    return lines;
}

bool IsLinkTag(std::string_view tag) {
    return tag == "FAMS" || tag == "FAMC" || tag == "CHIL" || tag == "HUSB" || tag == "WIFE";
}

class FixtureLoader {
public:
    FixtureLoader(Session& session, int fileNumber, std::string_view fileName)
        : session_(session), model_(session.model), file_(std::to_string(fileNumber)),
          fileName_(fileName) {}

    void Load(std::string_view gedcom) {
        lines_ = ReadLines(gedcom);
        for (at_ = 0; at_ < lines_.size(); ++at_) {
            const RawLine& line = lines_[at_];
            if (line.level == 0) {
                EndGroup();
                StartRecord(line);
            } else {
                PlaceLine(line);
            }
        }
        EndGroup();
    }

private:
    void StartRecord(const RawLine& line) {
        type_ = line.tag;
        fromType_ = 'S';
        titlePriority_ = 99999999;
        if (line.tag == "HEAD") {
            model_.HeadLineFiles[file_] = static_cast<int>(model_.HeadLines.size());
            model_.HeadLines.push_back("0 HEAD " + file_ + " " + Capitalize(fileName_));
            index_ = RegisterStructure(model_, file_ + "@HEAD@", "HEAD", messages_);
            SetStructureTitle(model_, index_, Capitalize(fileName_));
            titlePriority_ = -1;
            return;
        }
        std::string id = line.id;
        if (id.empty()) id = "@noxr" + std::to_string(++model_.GeneratedIdCounter) + "@";
        const std::string key = file_ + id;
        if (line.tag == "INDI") {
            fromType_ = 'I';
            index_ = RegisterIndi(model_, key, true, messages_);
            births_ = deaths_ = 0;
        } else if (line.tag == "FAM") {
            fromType_ = 'F';
            index_ = RegisterFam(model_, key, true, messages_);
            marriages_ = divorces_ = 0;
        } else if (line.tag == "TRLR") {
            index_ = -1;
        } else {
            index_ = RegisterStructure(model_, key, line.tag, messages_);
            if (!line.value.empty()) {
                SetStructureTitle(model_, index_, line.value);
                titlePriority_ = -1;
            }
        }
    }

    bool InHeader() const { return type_ == "HEAD"; }
    bool InStructure() const { return fromType_ == 'S' && index_ >= 0; }

    void NoteTitle(const RawLine& line) {
        if (!InStructure() || InHeader() || line.value.empty() || line.IsPointer()) return;
        int priority = 1000 + line.level;
        if (line.tag == "TITL") priority = 2;
        if (line.tag == "ABBR") priority = 7;
        if (line.tag == "NAME") priority = 12;
        if (priority < titlePriority_) {
            titlePriority_ = priority;
            SetStructureTitle(model_, index_, line.value);
        }
    }

    std::string TagOf(const RawLine& line) const {
        if (InHeader() && line.tag != "CONC" && line.tag != "CONT") return "HEAD." + line.tag;
        return line.tag;
    }

    std::string ValueOf(const RawLine& line) const {
        return line.tag == "DATE" ? SortDateOf(line.value, session_.texts) : line.value;
    }

    // A pointer line with its subordinate lines becomes one structure; answers its index and
    // leaves at_ on the last subordinate line.
    int PointerStructure(const RawLine& line, const std::string& tag) {
        std::string subordinate;
        const int level = line.level;
        while (at_ + 1 < lines_.size() && lines_[at_ + 1].level > level) {
            ++at_;
            const RawLine& sub = lines_[at_];
            const int subLevel = sub.level - level + 2;
            if (sub.IsPointer() || sub.tag == "PLAC") {
                const int nested = PointerStructure(sub, sub.tag);
                AppendSubordinatePointer(subordinate, subLevel, sub.tag, nested);
            } else {
                if (tag == "ASSO" && sub.tag == "RELA" && sub.level == 2) qualifier_ = sub.value;
                AppendSubordinateLine(subordinate, subLevel, sub.tag, ValueOf(sub));
            }
            lastLevel_ = sub.level;
        }
        std::string pointer = line.value;
        if (tag == "PLAC") {
            pointer = "@" + line.value;
        } else if (!line.IsPointer()) {
            pointer = "@Inline:" + line.value + "@";
        }
        const PointerKey key = MakePointerKey(file_, tag, pointer, subordinate);
        return RegisterPointerStructure(model_, key, tag == "PLAC" ? "PLAC" : "", messages_);
    }

    void PlaceLine(const RawLine& line) {
        if (index_ < 0) return;
        const std::string tag = TagOf(line);
        if (line.level == 1) {
            EndGroup();
            groupTag_ = tag;
            groupValue_.clear();
            qualifier_.clear();
            groupDate_.clear();
            groupPlace_ = -1;
            link_ = -1;
        }
        lastLevel_ = line.level;
        NoteTitle(line);
        if (line.level == 1 && IsLinkTag(tag) && line.IsPointer()) {
            link_ = MakeLink(tag, file_ + line.value);
            return;
        }
        const bool inlineSource = tag == "SOUR" && !InHeader() && !line.IsPointer();
        if (line.IsPointer() || (tag == "PLAC" && !InHeader()) || inlineSource) {
            const int target = PointerStructure(line, tag);
            if (line.level == 1) {
                groupValue_ = file_ + line.value;
                text_ = "1 " + tag + "@ " + std::to_string(target);
            } else {
                if (!text_.empty()) text_ += '\r';
                text_ += std::to_string(line.level) + " " + tag + "@ " + std::to_string(target);
            }
            if (!IsLinkTag(tag)) pointers_.push_back({tag, target});
            if (tag == "PLAC" && groupPlace_ < 0) {
                groupPlace_ = target;
                if (fromType_ == 'I' && groupTag_ == "BIRT") SetBirthplace(model_, index_, target);
            }
            return;
        }
        std::string value = ValueOf(line);
        if (line.level == 1) {
            std::string stored = tag;
            if (fromType_ == 'I') {
                if (tag == "NAME") AddIndiName(model_, index_, value);
                if (tag == "SEX") SetSex(model_, index_, value);
                if (tag == "BIRT" && births_++ > 0)
                    stored = "ALT-BIRT-" + std::to_string(births_ - 1);
                if (tag == "DEAT") {
                    SetDied(model_, index_);
                    if (deaths_++ > 0) stored = "ALT-DEAT-" + std::to_string(deaths_ - 1);
                }
            } else if (fromType_ == 'F') {
                if (tag == "MARR") {
                    SetMarried(model_, index_, value != "N");
                    SetUseMarriedName(model_, index_, true);
                    if (marriages_++ > 0) stored = "ALT-MARR-" + std::to_string(marriages_ - 1);
                }
                if (tag == "DIV" && divorces_++ > 0)
                    stored = "ALT-DIV-" + std::to_string(divorces_ - 1);
            }
            groupTag_ = stored;
            groupValue_ = value;
            text_ = "1 " + stored + PrefixSpace(value);
            return;
        }
        if (line.level == 2 && tag == "TYPE" && qualifier_.empty() &&
            (groupTag_ == "EVEN" || groupTag_ == "FACT"))
            qualifier_ = value;
        if (line.level == 2 && tag == "DATE" && groupDate_.empty() && groupTag_ != "CHAN" &&
            !value.empty()) {
            groupDate_ = value;
            if (fromType_ == 'I' && groupTag_ == "BIRT") SetBirthdate(model_, index_, value);
            if (fromType_ == 'I' && groupTag_ == "DEAT") SetDeathdate(model_, index_, value);
            if (fromType_ == 'F' && groupTag_ == "MARR") SetMarriageDate(model_, index_, value);
            if (fromType_ == 'F' && groupTag_ == "DIV") SetDivorceDate(model_, index_, value);
        }
        if (!text_.empty()) text_ += '\r';
        text_ += std::to_string(line.level) + " " + tag + PrefixSpace(value);
    }

    int MakeLink(const std::string& tag, const std::string& key) {
        if (tag == "FAMS") return LinkIndiFAMS(session_, index_, key, messages_);
        if (tag == "FAMC") return LinkIndiFAMC(session_, index_, key, messages_);
        if (tag == "CHIL") return LinkFamCHIL(session_, index_, key, messages_);
        return LinkFamSpouse(session_, tag == "HUSB" ? TIndiFamLink::HUSB : TIndiFamLink::WIFE,
                             index_, key, messages_);
    }

    void EndGroup() {
        if (!text_.empty()) {
            if (link_ >= 0)
                SetLinkDetail(model_, groupTag_, link_, text_);
            else if (InHeader())
                model_.HeadLines.push_back(text_);
            else if (fromType_ == 'I')
                AddIndiGroup(model_, index_, groupDate_, text_);
            else if (fromType_ == 'F')
                AddFamGroup(model_, index_, groupDate_, text_);
            else if (index_ >= 0)
                AddStructureGroup(model_, index_, text_);
        }
        std::string fromTag;
        if (lastLevel_ != 1) {
            fromTag = groupTag_;
            if (!groupValue_.empty() || !qualifier_.empty())
                fromTag += "\x1D" + groupValue_ + "\x1D" + qualifier_;
        }
        for (const auto& [tag, target] : pointers_)
            AddXRef(model_, target, tag, fromType_, index_, fromTag, groupDate_, groupPlace_);
        pointers_.clear();
        text_.clear();
        link_ = -1;
    }

    Session& session_;
    Model& model_;
    std::string file_;
    std::string fileName_;
    MessageList messages_;
    std::vector<RawLine> lines_;
    std::size_t at_ = 0;

    std::string type_;
    char fromType_ = 'S';
    int index_ = -1;
    int titlePriority_ = 0;
    int births_ = 0, deaths_ = 0, marriages_ = 0, divorces_ = 0;

    std::string groupTag_, groupValue_, qualifier_, groupDate_, text_;
    int groupPlace_ = -1;
    int link_ = -1;
    int lastLevel_ = 0;
    std::vector<std::pair<std::string, int>> pointers_;
};

std::string Run(const Session& session, const DocItem& item) {
    switch (item.kind) {
    case ItemKind::Tab:
        return "\t";
    case ItemKind::Rule:
        return "RULE";
    case ItemKind::Checkpoint:
        return "";
    case ItemKind::Table: {
        std::string out = "TABLE[";
        for (const TableCell& cell : item.Table()->cells) {
            if (out.back() != '[') out += '|';
            for (const DocItem& inner : cell.items.Items())
                out += Run(session, inner);
        }
        return out + "]";
    }
    case ItemKind::Text:
        break;
    }
    const TLocJump* jump = LocJumpOfTag(session.report, item.tag);
    const std::string target = jump && !jump->JumpID.empty() ? ">" + jump->JumpID : "";
    if (item.style == tsNormal && target.empty()) return item.text;
    if (item.text.empty()) return "";
    return "{" + std::to_string(item.style) + target + ":" + item.text + "}";
}

} // namespace

void LoadFixture(Session& session, std::string_view gedcom, int fileNumber,
                 std::string_view fileName) {
    FixtureLoader(session, fileNumber, fileName).Load(gedcom);
}

int PlanSection(Session& session, std::string_view sectionType, std::string_view sectionId,
                const std::vector<Appearance>& appearances) {
    ReportData& report = session.report;
    Model& model = session.model;
    const int section = static_cast<int>(report.ReportSections.size());
    TReportSection& added = report.ReportSections.emplace_back();
    added.SectionType = sectionType;
    added.SectionID = sectionId;
    const int first = static_cast<int>(report.ReportIndis.size());
    int number = 0;
    for (const Appearance& appearance : appearances) {
        const int person = FindIndi(model, appearance.personKey);
        const int index = static_cast<int>(report.ReportIndis.size());
        TReportIndi& indi = report.ReportIndis.emplace_back();
        indi.IndiIndex = person;
        indi.Depth = appearance.depth;
        indi.SpouseNum = appearance.spouseNum;
        indi.ChildNum = appearance.childNum;
        indi.DesNum = ++number;
        indi.ReportSection = section;
        indi.ReportIndiFamIndex =
            appearance.familyKey.empty() ? -1 : FindFam(model, appearance.familyKey);
        TIndi& person_ = model.Indis[static_cast<std::size_t>(person)];
        if (person_.FirstReportIndi < 0) {
            person_.FirstReportIndi = index;
            indi.PrimaryRef = true;
        } else {
            int last = person_.FirstReportIndi;
            while (report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi >= 0)
                last = report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi;
            report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi = index;
        }
    }
    return first;
}

void SetSectionList(Session& session, const std::vector<std::string>& codes) {
    session.report.SectionList = codes;
    session.report.SectionPos.clear();
    for (std::size_t i = 0; i < codes.size(); ++i)
        session.report.SectionPos.emplace(codes[i], static_cast<int>(i));
}

int StructureOf(const Session& session, std::string_view key) {
    return FindStructure(session.model, key);
}

std::vector<std::string> Paragraphs(const Session& session, int from) {
    std::vector<std::string> out;
    const Document& document = session.document;
    for (int i = from; i < document.ItemCount(); ++i) {
        const DocItem& item = document.Item(i);
        const bool starts =
            item.StartsParagraph() || item.kind == ItemKind::Rule || item.kind == ItemKind::Table;
        if (starts || out.empty())
            out.push_back(item.para >= 0 ? "p" + std::to_string(item.para) + "|" : "");
        out.back() += Run(session, item);
    }
    return out;
}

WriterTest::WriterTest() {
    SetToday(session, host.today);
    RefreshCustomTextCache(session);
    SetLocation(session, "T");
}

std::vector<std::string> WriterTest::Written(const std::function<void()>& write) {
    session.document.Clear();
    write();
    return Paragraphs(session);
}

int WriterTest::Person(std::string_view id) const {
    return FindIndi(session.model, "1@" + std::string(id) + "@");
}

int WriterTest::Family(std::string_view id) const {
    return FindFam(session.model, "1@" + std::string(id) + "@");
}

void WriterTest::SetText(std::string_view code, std::string_view text) {
    SetCustomText(session.texts, code, text, CustomTextPrint(session.texts, code));
    RefreshCustomTextCache(session);
}

void WriterTest::SetPrint(std::string_view code, bool print) {
    SetCustomText(session.texts, code, CustomText(session.texts, code), print);
    RefreshCustomTextCache(session);
}

} // namespace kinlet::testing
