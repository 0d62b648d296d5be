// CheckLine: version check, structure walk (MatchReference, CountOccurrence, CloseLevel),
// value checks, the normalizing of places, inline sources, CONC values and header tags,
// and the tag counts.
#include "gedcom/LineCheck.h"

#include "core/Session.h"
#include "core/Utils.h"
#include "gedcom/ValueCheck.h"

namespace kinlet {

namespace {

// References nest a few levels deep in the table; this only stops a broken table from
// recursing without end.
constexpr int kMaxReferenceDepth = 32;

class LineChecker {
public:
    LineChecker(Session& session, LineCheckState& state, LineMessages& messages,
                std::string_view tag, bool hasPointer)
        : nodes_(session.grammar.Nodes), state_(state), messages_(messages), tag_(tag),
          tagBits_(PackTag(tag)), hasPointer_(hasPointer) {}

    // The node the line at this level matches, counted; -1 when none does.
    int MatchLine(int level) {
        int candidate = 0;
        if (level > 0) {
            const int parent = state_.matchedNode[level - 1];
            candidate = parent >= 0 ? nodes_[parent].FirstTagSubLevel : -1;
        }
        for (; candidate >= 0; candidate = nodes_[candidate].NextTagSameLevel) {
            std::int64_t allowed = nodes_[candidate].Maxcount;
            int node = candidate;
            if (nodes_[candidate].IsReference) {
                node = MatchReference(candidate, allowed, 0);
            } else if (!Matches(nodes_[candidate])) {
                node = -1;
            }
            if (node < 0) continue;
            CountOccurrence(node, allowed, level);
            state_.matchedNode[level] = node;
            return node;
        }
        return -1;
    }

    // Closes the node matched at each level from checkedLevel - 1 down to nextLevel: its
    // required lines are checked and the counts below it start again.
    void CloseLevels(int nextLevel) {
        for (int i = state_.checkedLevel - 1; i >= nextLevel; --i) {
            const int node = i < 0 ? 0 : state_.matchedNode[i];
            if (node >= 0) CloseLevel(node, true, i, 0);
        }
        state_.checkedLevel = nextLevel;
    }

    // The tags of the nodes matched at levels 0 to last, joined by ".", with a final "."
    // when closed.
    std::string Path(int last, bool closed) const {
        std::string path;
        for (int i = 0; i <= last && i < kGrammarLevels; ++i) {
            const int node = state_.matchedNode[i];
            if (i > 0 && !closed) path += '.';
            if (node >= 0) path += nodes_[node].Tag;
            if (closed) path += '.';
        }
        return path;
    }

private:
    bool Matches(const TGedsyntax& node) const {
        return !node.IsReference && node.TagBits == tagBits_ && node.Tag.size() == tag_.size() &&
               (tag_.size() <= sizeof tagBits_ || node.Tag == tag_) &&
               (!node.NeedsLink || hasPointer_);
    }

    // Resolves a reference to the node of its structure that the line matches, walking nested
    // references; allowed becomes the product of the maxima along the way. -1 when none.
    int MatchReference(int reference, std::int64_t& allowed, int depth) {
        const int first = nodes_[reference].ReferencedNode;
        if (first < 0 || depth > kMaxReferenceDepth) {
            messages_.ReportMessage("L1, GI=" + std::to_string(reference), "~MINTPARS");
            return -1;
        }
        for (int node = first; node >= 0; node = nodes_[node].NextTagSameLevel) {
            const TGedsyntax& n = nodes_[node];
            if (n.IsReference) {
                std::int64_t nested = allowed;
                if (nested != kMany) nested = n.Maxcount == kMany ? kMany : nested * n.Maxcount;
                if (nested > kMany) nested = kMany;
                const int found = MatchReference(node, nested, depth + 1);
                if (found >= 0) {
                    allowed = nested;
                    return found;
                }
            } else if (Matches(n)) {
                return node;
            }
        }
        return -1;
    }

    void CountOccurrence(int node, std::int64_t allowed, int level) {
        TGedsyntax& n = nodes_[node];
        ++n.NumAtLevel;
        if (n.IsReference || n.NumAtLevel <= allowed) return;
        std::string extra = "Only " + CountText(allowed, "occurrence") + " of " +
                            std::string(n.Tag) + " is allowed";
        if (level > 0) extra += " under " + Path(level - 1, false);
        extra += '.';
        messages_.ReportMessage(extra, "~MGCMANY");
    }

    // pathLevel: the level whose path (each tag followed by ".") names the node in messages.
    void CloseLevel(int node, bool check, int pathLevel, int depth) {
        if (node < 0 || node >= static_cast<int>(nodes_.size())) {
            messages_.ReportMessage("L6, GI=" + std::to_string(node), "~MINTPARS");
            return;
        }
        int child = nodes_[node].FirstTagSubLevel;
        if (nodes_[node].IsReference) {
            child = nodes_[node].ReferencedNode;
            if (child < 0 || depth > kMaxReferenceDepth) {
                messages_.ReportMessage("L3, GI=" + std::to_string(node), "~MINTPARS");
                return;
            }
        }
        for (; child >= 0; child = nodes_[child].NextTagSameLevel) {
            TGedsyntax& c = nodes_[child];
            if (check && c.NumAtLevel < c.Mincount) {
                const std::string path = Path(pathLevel, true);
                if (c.NumAtLevel > 0)
                    messages_.ReportMessage("At least " + std::to_string(c.Mincount) +
                                                " lines with " + std::string(c.Tag) +
                                                " are required under " + path,
                                            "~MGCFEW");
                else
                    messages_.ReportMessage(std::string(c.Tag) + " is required under " + path,
                                            "~MGCMISS");
            }
            if (c.IsReference)
                CloseLevel(child, check && c.Mincount > 0, pathLevel, depth + 1);
            else
                c.NumAtLevel = 0;
        }
    }

    std::vector<TGedsyntax>& nodes_;
    LineCheckState& state_;
    LineMessages& messages_;
    std::string_view tag_;
    std::uint64_t tagBits_;
    bool hasPointer_;
};

std::string Quoted(std::string_view tag) {
    std::string quoted = "\"";
    quoted += tag;
    quoted += '"';
    return quoted;
}

bool IsPointerTag(std::string_view tag, bool gedcom20) {
    if (tag == "FAMS" || tag == "FAMC" || tag == "CHIL" || tag == "HUSB" || tag == "WIFE")
        return true;
    return gedcom20 && (tag == "FAMI" || tag == "PARE" || tag == "SIBL");
}

// Registers a tag the catalogue does not know and counts the line under its tag.
void CountTag(TagCatalogue& tags, TTagInfo* entry, const LineCheckState& state, int level,
              std::string_view tag) {
    if (!entry) {
        const std::string text =
            tag.starts_with('_') ? TagText(tags, tag.substr(1)) : std::string(tag);
        entry = &SetTagInfo(tags, tag, text, true, false);
    }
    if (level == 0)
        ++entry->NumRecords;
    else if (IsPointerTag(tag, state.gedcom20))
        ++entry->NumPointers;
    else if (level == 1 && state.recordType != "HEAD" && tag != "CONC" && tag != "CONT")
        ++entry->NumFacts;
    else
        ++entry->NumData;
}

} // namespace

void CheckLine(Session& session, LineCheckState& state, LineMessages& messages, int level,
               std::string_view xref, std::string& tag, std::string& value, std::string& pointer,
               int nextLevel) {
    if (state.ftwText && state.ftwTags) state.ftwTags->MapTag(tag);
    if (level == 0) state.recordType = tag;

    // The version check reads the tag as it stands in the file, before any "HEAD." prefix.
    TTagInfo* entry = FindTag(session.tags, tag);
    if (!state.ftwText && entry && !entry->TagDescription.empty()) {
        const std::string_view code = VersionCheckMessage(entry->TagDescription, state.version);
        if (!code.empty()) messages.ReportMessage(Quoted(tag), code);
    }

    // Exemption: the subtree of a "_" tag, of a line that fits nowhere, or below a level jump
    // is left out of the structure checks. A jump inside an exempt subtree keeps the
    // shallower exemption, so the lines after the jump stay exempt too.
    if (state.exemptLevel >= 0 && level <= state.exemptLevel)
        state.exemptLevel = -1;
    else if (state.exemptLevel < 0 && level > state.previousLevel + 1)
        state.exemptLevel = state.previousLevel;
    if (state.exemptLevel < 0 && tag.starts_with('_')) state.exemptLevel = level;

    const bool legacy = state.gedcom10 || state.gedcom20;
    const bool structureCheck =
        !legacy && state.exemptLevel < 0 && level >= 0 && level < kGrammarLevels;
    LineChecker checker(session, state, messages, tag, !pointer.empty());

    if (structureCheck) {
        state.checkedLevel = level;
        const int matched = checker.MatchLine(level);
        if (matched < 0) {
            messages.ReportMessage(level > 0
                                       ? tag + " cannot be under " + checker.Path(level - 1, false)
                                       : std::string(),
                                   "~MGEDSTR");
            state.exemptLevel = level;
        } else {
            const TGedsyntax& node = session.grammar.Nodes[matched];
            if (node.NeedsID && xref.empty())
                messages.ReportMessage("", "~MNOXREF");
            else if (!node.NeedsID && !xref.empty())
                messages.ReportMessage("", "~MRECXREF");
            switch (node.Rule) {
            case ValueRule::Link:
                if (pointer.empty()) messages.ReportMessage("", "~MOPTLINK");
                break;
            case ValueRule::None:
                if (!value.empty()) messages.ReportMessage("", "~MNOVALUE");
                break;
            case ValueRule::YOrNull:
                if (nextLevel > level) {
                    if (!value.empty()) messages.ReportMessage("", "~MVALYBAD");
                } else if (!value.empty() && value != "Y") {
                    messages.ReportMessage("", "~MVALNOTY");
                }
                break;
            case ValueRule::Checked:
                if (node.ValueTypeIndex >= 0)
                    CheckValue(session.texts, messages,
                               session.grammar.ValueTypes[node.ValueTypeIndex], value);
                else
                    CheckValue(session.grammar, session.texts, messages, node.ValueOrLink, value);
                break;
            }
        }

        if (value == "Y") {
            if (tag == "CHR" || tag == "MARR" || tag == "DEAT") {
                if (nextLevel > 1) {
                    messages.ReportMessage("", "~MYESFOLL");
                    value.clear();
                }
            } else if (tag == "BIRT") {
                messages.ReportMessage("", "~MYESBIRT");
                value.clear();
            } else if (level == 1 && (state.recordType == "INDI" || state.recordType == "FAM")) {
                messages.ReportMessage("", "~MVALUEY");
            }
        } else if (value == "N") {
            messages.ReportMessage("", "~MVALUEN");
        }

        if (tag == "PLAC" && level >= 2) {
            if (!value.empty()) {
                pointer.assign(1, '@');
                pointer += value;
                value.clear();
            } else {
                messages.ReportMessage("", "~MNOPLAC");
            }
        }

        if (tag == "SOUR" && level >= 1 && pointer.empty() && state.recordType != "HEAD") {
            if (value.empty()) {
                messages.ReportMessage("", "~MNOSOUR");
                value = CustomText(session.texts, "~UNSPEC");
            }
            pointer.assign("@Inline:");
            pointer += value;
            pointer += '@';
            value.clear();
        }
    } else if (!legacy && state.exemptLevel >= 0 && tag == "DATE") {
        CheckValue(session.grammar, session.texts, messages, "DATE_VALUE", value);
    }

    if (tag == "SCHEMA" || tag == "_SCHEMA")
        messages.ReportMessage("", "~MSCHEMA");
    else if (tag == "CONC" && value.starts_with(' ') && state.concSpacing != ConcSpacing::OneSpace)
        messages.ReportMessage("", "~MCONCBAD");
    if (tag == "CONC" && state.concSpacing == ConcSpacing::OneSpace) value.insert(0, 1, ' ');

    if (nextLevel < state.checkedLevel) checker.CloseLevels(nextLevel < -1 ? -1 : nextLevel);

    if (state.recordType == "HEAD" && level >= 1 && tag != "CONC" && tag != "CONT" &&
        !state.gedcom10) {
        tag.insert(0, "HEAD.");
        entry = FindTag(session.tags, tag);
    }
    CountTag(session.tags, entry, state, level, tag);
    state.previousLevel = level;
}

} // namespace kinlet
