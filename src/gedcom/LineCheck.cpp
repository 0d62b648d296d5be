// CheckLine: version check, structure walk (MatchReference, CountOccurrence, CloseLevel),
// value checks, the normalizing of places, inline sources, CONC values and header tags,
// and the tag counts. Files of the GEDCOM 7.0 standard walk its grammar with the rules that
// differ (ids of records, "Y" payloads, pointers and values, line continuations, extension
// tags, and a line closed when its subtree ends even without sub-lines).
#include "gedcom/LineCheck.h"

#include "core/CustomTexts.h"
#include "core/TagCatalogue.h"
#include "core/Utils.h"
#include "gedcom/ValueCheck.h"

namespace kinlet {

namespace {

// References nest a few levels deep in the table; this only stops a broken table from
// recursing without end.
constexpr int kMaxReferenceDepth = 32;

class LineChecker {
public:
    LineChecker(Grammar& grammar, LineCheckState& state, LineMessages& messages,
                std::string_view tag, bool hasPointer)
        : grammar_(grammar), nodes_(grammar.Nodes), state_(state), messages_(messages), tag_(tag),
          tagBits_(PackTag(tag)), hasPointer_(hasPointer) {}

    // The node the line at this level matches, counted; -1 when none does.
    int MatchLine(int level) {
        int first = 0;
        const CandidateRange* range = &grammar_.RootCandidates;
        if (level > 0) {
            const int parent = state_.matchedNode[level - 1];
            if (parent < 0) return -1;
            first = nodes_[parent].FirstTagSubLevel;
            range = &nodes_[parent].SubCandidates;
        }
        int node = -1;
        std::int64_t allowed = 0;
        if (range->Resolved) {
            // The walk below, done once when the table was built.
            const TagCandidate* c = grammar_.Candidates.data() + range->First;
            for (const TagCandidate* end = c + range->Count; c != end; ++c) {
                if (Matches(c->TagBits, c->Tag, c->NeedsLink)) {
                    node = c->Node;
                    allowed = c->Allowed;
                    break;
                }
            }
        } else {
            node = WalkChain(first, allowed);
        }
        if (node < 0) return -1;
        CountOccurrence(node, allowed, level);
        state_.matchedNode[level] = node;
        return node;
    }

    // Closes the node matched at each level from `from` down to nextLevel: its required lines
    // are checked and the counts below it start again.
    void CloseLevels(int from, int nextLevel) {
        for (int i = from; i >= nextLevel; --i) {
            const int node = i < 0 ? 0 : state_.matchedNode[i];
            if (node >= 0) CloseLevel(node, i);
        }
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
    bool Matches(std::uint64_t bits, std::string_view tag, bool needsLink) const {
        return bits == tagBits_ && tag.size() == tag_.size() &&
               (tag_.size() <= sizeof tagBits_ || tag == tag_) && (!needsLink || hasPointer_);
    }
    bool Matches(const TGedsyntax& node) const {
        return !node.IsReference && Matches(node.TagBits, node.Tag, node.NeedsLink);
    }

    // The candidates from first on, each reference resolved by MatchReference: the node the
    // line matches, or -1.
    int WalkChain(int first, std::int64_t& allowed) {
        for (int candidate = first; candidate >= 0;
             candidate = nodes_[candidate].NextTagSameLevel) {
            allowed = nodes_[candidate].Maxcount;
            if (nodes_[candidate].IsReference) {
                const int node = MatchReference(candidate, allowed, 0);
                if (node >= 0) return node;
            } else if (Matches(nodes_[candidate])) {
                return candidate;
            }
        }
        return -1;
    }

    // Resolves a reference to the node of its structure that the line matches, walking nested
    // references; allowed becomes the product of the maxima along the way, the node's own
    // included. -1 when none.
    int MatchReference(int reference, std::int64_t& allowed, int depth) {
        const int first = nodes_[reference].ReferencedNode;
        if (first < 0 || depth > kMaxReferenceDepth) {
            messages_.ReportMessage("L1, GI=" + std::to_string(reference), "~MINTPARS");
            return -1;
        }
        for (int node = first; node >= 0; node = nodes_[node].NextTagSameLevel) {
            const TGedsyntax& n = nodes_[node];
            if (n.IsReference) {
                std::int64_t nested = NestedMaximum(allowed, n.Maxcount);
                const int found = MatchReference(node, nested, depth + 1);
                if (found >= 0) {
                    allowed = nested;
                    return found;
                }
            } else if (Matches(n)) {
                allowed = NestedMaximum(allowed, n.Maxcount);
                return node;
            }
        }
        return -1;
    }

    void CountOccurrence(int node, std::int64_t allowed, int level) {
        const TGedsyntax& n = nodes_[node];
        if (n.IsReference || CountNode(grammar_, level, node) <= allowed) return;
        std::string extra = "Only " + CountText(allowed, "occurrence") + " of " +
                            std::string(n.Tag) + " is allowed";
        if (level > 0) extra += " under " + Path(level - 1, false);
        extra += '.';
        messages_.ReportMessage(extra, "~MGCMANY");
    }

    // pathLevel: the level whose path (each tag followed by ".") names the node in messages.
    // The walk through the nodes under it was planned when the grammar was built: the required
    // ones are checked in its order, then every counted node under it starts again from 0. The
    // lines under it are counted at the level below pathLevel.
    void CloseLevel(int node, int pathLevel) {
        if (node < 0 || node >= static_cast<int>(nodes_.size())) {
            messages_.ReportMessage("L6, GI=" + std::to_string(node), "~MINTPARS");
            return;
        }
        const TGedsyntax& closed = nodes_[node];
        const int row = CountIndex(grammar_, pathLevel + 1, 0);
        const int* counts = grammar_.Counts.data() + row;
        const CloseStep* step = grammar_.CloseSteps.data() + closed.FirstCloseStep;
        for (const CloseStep* end = step + closed.CloseStepCount; step != end; ++step) {
            const TGedsyntax& c = nodes_[step->Node];
            if (step->Check == CloseCheck::Unresolved) {
                messages_.ReportMessage("L3, GI=" + std::to_string(step->Node), "~MINTPARS");
                continue;
            }
            const int count = step->Check == CloseCheck::CountIsZero ? 0 : counts[step->Node];
            if (count >= c.Mincount) continue;
            const std::string path = Path(pathLevel, true);
            if (count > 0)
                messages_.ReportMessage("At least " + std::to_string(c.Mincount) + " lines with " +
                                            std::string(c.Tag) + " are required under " + path,
                                        "~MGCFEW");
            else
                messages_.ReportMessage(std::string(c.Tag) + " is required under " + path,
                                        "~MGCMISS");
        }
        const std::uint64_t* bits =
            grammar_.ResetBits.data() + static_cast<std::size_t>(node) * grammar_.ResetWords;
        std::vector<int>& counted = grammar_.Counted;
        for (std::size_t i = 0; i < counted.size();) {
            // A place in another level's row wraps to a large c.
            const auto c = static_cast<std::size_t>(counted[i] - row);
            if (c < nodes_.size() && ((bits[c / 64] >> (c % 64)) & 1)) {
                grammar_.Counts[counted[i]] = 0;
                counted[i] = counted.back();
                counted.pop_back();
            } else {
                ++i;
            }
        }
    }

    Grammar& grammar_;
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

// The tags the checks single out, compared as words: a line's tag is read into one word
// once (0 for tags longer than 8 bytes, which none of these is).
constexpr std::uint64_t LineWord(std::string_view tag) {
    return tag.size() <= 8 ? PackTag(tag) : 0;
}
constexpr std::uint64_t kBIRT = PackTag("BIRT"), kCHIL = PackTag("CHIL"), kCHR = PackTag("CHR"),
                        kCONC = PackTag("CONC"), kCONT = PackTag("CONT"), kDATE = PackTag("DATE"),
                        kSDATE = PackTag("SDATE"), kTAG = PackTag("TAG"), kNAME = PackTag("NAME"),
                        kDEAT = PackTag("DEAT"), kFAM = PackTag("FAM"), kFAMC = PackTag("FAMC"),
                        kFAMI = PackTag("FAMI"), kFAMS = PackTag("FAMS"), kHEAD = PackTag("HEAD"),
                        kHUSB = PackTag("HUSB"), kINDI = PackTag("INDI"), kMARR = PackTag("MARR"),
                        kPARE = PackTag("PARE"), kPLAC = PackTag("PLAC"),
                        kSCHEMA = PackTag("SCHEMA"), kSCHEMA_ = PackTag("_SCHEMA"),
                        kSIBL = PackTag("SIBL"), kSOUR = PackTag("SOUR"), kWIFE = PackTag("WIFE");

RecordKind RecordKindOf(std::uint64_t word) {
    return word == kHEAD   ? RecordKind::Head
           : word == kINDI ? RecordKind::Indi
           : word == kFAM  ? RecordKind::Fam
                           : RecordKind::Other;
}

bool IsPointerTag(std::uint64_t word, bool gedcom20) {
    if (word == kFAMS || word == kFAMC || word == kCHIL || word == kHUSB || word == kWIFE)
        return true;
    return gedcom20 && (word == kFAMI || word == kPARE || word == kSIBL);
}

// The catalogue entry of the line's tag (word: its LineWord), or null when it has none yet.
[[gnu::always_inline]] inline TTagInfo* LookUpTag(TagCatalogue& tags, LineCheckState& state,
                                                  std::string_view tag, std::uint64_t word) {
    if (word == 0) return FindTag(tags, tag);
    LineCheckState::TagSlot& slot = state.tagSlots[(word * 0x9E3779B97F4A7C15ULL) >> 56];
    if (slot.word == word) return slot.entry;
    TTagInfo* entry = FindTag(tags, tag);
    if (entry) slot = {word, entry};
    return entry;
}

// Registers a tag the catalogue does not know and counts the line under its tag.
[[gnu::always_inline]] inline void CountTag(TagCatalogue& tags, TTagInfo* entry,
                                            const LineCheckState& state, int level,
                                            std::string_view tag, std::uint64_t word) {
    if (!entry) {
        const std::string text =
            tag.starts_with('_') ? TagText(tags, tag.substr(1)) : std::string(tag);
        entry = &SetTagInfo(tags, tag, text, true, false);
    }
    if (level == 0)
        ++entry->NumRecords;
    else if (IsPointerTag(word, state.gedcom20))
        ++entry->NumPointers;
    else if (level == 1 && state.record != RecordKind::Head && word != kCONC && word != kCONT)
        ++entry->NumFacts;
    else
        ++entry->NumData;
}

// What a matched line's node asks of its value or pointer (the value may be rewritten).
template <bool kGedcom7>
void CheckPayload(const LineCheckParts& parts, LineCheckState& state, LineMessages& messages,
                  const TGedsyntax& node, std::uint64_t word, int level, std::string& value,
                  const std::string& pointer, int nextLevel) {
    // In GEDCOM 7.0 a pointer stands only where the grammar asks for one.
    if (kGedcom7 && !pointer.empty() && node.Rule != ValueRule::Link) {
        messages.ReportMessage("", node.Rule == ValueRule::None ? "~MNOVALUE" : "~MMISSVAL");
        return;
    }
    switch (node.Rule) {
    case ValueRule::Link:
        if (pointer.empty()) messages.ReportMessage("", "~MOPTLINK");
        break;
    case ValueRule::None:
        if (!value.empty()) messages.ReportMessage("", "~MNOVALUE");
        break;
    case ValueRule::YOrNull:
        if (kGedcom7 || nextLevel <= level) {
            // GEDCOM 7.0 allows "Y" on an event with details as well.
            if (!value.empty() && value != "Y") messages.ReportMessage("", "~MVALNOTY");
        } else if (!value.empty()) {
            messages.ReportMessage("", "~MVALYBAD");
        }
        break;
    case ValueRule::Checked:
        if (node.ValueTypeIndex < 0) {
            CheckValue(parts.grammar, parts.texts, messages, node.ValueOrLink, value,
                       state.parsedDate);
        } else if (kGedcom7 && word == kSDATE) {
            // A sort date is shown as written: checked, not rewritten.
            std::string copy = value;
            CheckValue(parts.texts, messages, parts.grammar.ValueTypes[node.ValueTypeIndex], copy,
                       state.parsedDate);
        } else if (kGedcom7 && level == 1 && word == kNAME &&
                   parts.grammar.ValueTypes[node.ValueTypeIndex].Content ==
                       ValueContent::PersonalName7) {
            // The slashes of a person's name are the loader's to report and repair.
        } else {
            CheckValue(parts.texts, messages, parts.grammar.ValueTypes[node.ValueTypeIndex], value,
                       state.parsedDate);
        }
        break;
    }
}

// "Y" and "N" payloads of the GEDCOM 5.5.1 grammar's events and facts.
void CheckYesNo(LineCheckState& state, LineMessages& messages, std::uint64_t word, int level,
                std::string& value, int nextLevel) {
    if (value == "Y") {
        if (word == kCHR || word == kMARR || word == kDEAT) {
            if (nextLevel > 1) {
                messages.ReportMessage("", "~MYESFOLL");
                value.clear();
            }
        } else if (word == kBIRT) {
            messages.ReportMessage("", "~MYESBIRT");
            value.clear();
        } else if (level == 1 &&
                   (state.record == RecordKind::Indi || state.record == RecordKind::Fam)) {
            messages.ReportMessage("", "~MVALUEY");
        }
    } else if (value == "N") {
        messages.ReportMessage("", "~MVALUEN");
    }
}

// GEDCOM 7.0: an extension tag should be documented in the header's SCHMA structure, whose TAG
// lines (read before it) name each.
void CheckExtensionTag(LineCheckState& state, LineMessages& messages, std::uint64_t word, int level,
                       std::string_view tag, std::string_view value) {
    if (word == kTAG && level == 2 && state.record == RecordKind::Head) {
        state.documentedTags.emplace(value.substr(0, value.find(' ')), level);
    } else if (tag.starts_with('_') && !state.documentedTags.contains(tag)) {
        messages.ReportMessage(Quoted(tag), "~M7EXTTAG");
    }
}

// The check of one line, for the lines of GEDCOM 7.0 files or of every other file: two
// versions of one routine, so that the lines of the others walk no branch of the GEDCOM 7.0
// standard's rules.
template <bool kGedcom7>
[[gnu::always_inline]] inline void
CheckLineOf(const LineCheckParts& parts, LineCheckState& state, LineMessages& messages, int level,
            std::string_view xref, std::string& tag, std::string& value, std::string& pointer,
            int nextLevel) {
    if (state.ftwText && state.ftwTags) state.ftwTags->MapTag(tag);
    std::uint64_t word = LineWord(tag);
    if (level == 0) state.record = RecordKindOf(word);
    constexpr bool gedcom7 = kGedcom7;

    // The version check reads the tag as it stands in the file, before any "HEAD." prefix.
    // GEDCOM 7.0 files have their own grammar, which knows the tags of their version.
    TTagInfo* entry = LookUpTag(parts.tags, state, tag, word);
    if (!state.ftwText && !gedcom7 && entry && !entry->TagDescription.empty()) {
        const std::string_view code = VersionCheckMessage(entry->TagDescription, state.version);
        if (!code.empty()) messages.ReportMessage(Quoted(tag), code);
    }
    if (gedcom7) CheckExtensionTag(state, messages, word, level, tag, value);

    // Exemption: the subtree of a "_" tag, of a line that fits nowhere, or below a level jump
    // is left out of the structure checks. A jump inside an exempt subtree keeps the
    // shallower exemption, so the lines after the jump stay exempt too.
    if (state.exemptLevel >= 0 && level <= state.exemptLevel)
        state.exemptLevel = -1;
    else if (state.exemptLevel < 0 && level > state.previousLevel + 1)
        state.exemptLevel = state.previousLevel;
    if (state.exemptLevel < 0 && tag.starts_with('_')) state.exemptLevel = level;

    // GEDCOM 7.0 has no CONC lines: one is reported, and read as in earlier versions.
    const bool conc7 = gedcom7 && word == kCONC;
    if (conc7) messages.ReportMessage("", "~M7CONC");

    const bool legacy = state.gedcom10 || state.gedcom20;
    const bool structureCheck =
        !legacy && !conc7 && state.exemptLevel < 0 && level >= 0 && level < kGrammarLevels;
    LineChecker checker(parts.grammar, state, messages, tag, !pointer.empty());

    if (structureCheck) {
        state.checkedLevel = level;
        const int matched = checker.MatchLine(level);
        if (matched < 0) {
            if (gedcom7 && level == 0)
                messages.ReportMessage(Quoted(tag), "~M7RECORD");
            else
                messages.ReportMessage(level > 0 ? tag + " cannot be under " +
                                                       checker.Path(level - 1, false)
                                                 : std::string(),
                                       "~MGEDSTR");
            state.exemptLevel = level;
            // In GEDCOM 7.0 the deepest line open for closing is then the one above.
            if (gedcom7) state.checkedLevel = level - 1;
        } else {
            const TGedsyntax& node = parts.grammar.Nodes[matched];
            if (node.NeedsID && xref.empty())
                messages.ReportMessage("", "~MNOXREF");
            else if (!node.NeedsID && !node.AllowsID && !xref.empty())
                messages.ReportMessage("", "~MRECXREF");
            CheckPayload<kGedcom7>(parts, state, messages, node, word, level, value, pointer,
                                   nextLevel);
        }

        if (!gedcom7) CheckYesNo(state, messages, word, level, value, nextLevel);

        if (word == kPLAC && level >= 2) {
            if (!value.empty()) {
                pointer.assign(1, '@');
                pointer += value;
                value.clear();
            } else {
                messages.ReportMessage("", "~MNOPLAC");
            }
        }

        if (word == kSOUR && level >= 1 && pointer.empty() && state.record != RecordKind::Head) {
            if (value.empty()) {
                messages.ReportMessage("", "~MNOSOUR");
                value = CustomText(parts.texts, "~UNSPEC");
            }
            pointer.assign("@Inline:");
            pointer += value;
            pointer += '@';
            value.clear();
        }
    } else if (!legacy && state.exemptLevel >= 0 && word == kDATE) {
        if (parts.grammar.DateValueType >= 0)
            CheckValue(parts.texts, messages, parts.grammar.ValueTypes[parts.grammar.DateValueType],
                       value, state.parsedDate);
        else
            CheckValue(parts.grammar, parts.texts, messages, "DATE_VALUE", value, state.parsedDate);
    }

    if constexpr (gedcom7) {
        // A line is complete when the next is no deeper: it closes with the lines it ends.
        if (nextLevel <= state.checkedLevel) {
            checker.CloseLevels(state.checkedLevel, nextLevel < -1 ? -1 : nextLevel);
            state.checkedLevel = (nextLevel < -1 ? -1 : nextLevel) - 1;
        }
    } else {
        if (word == kSCHEMA || word == kSCHEMA_)
            messages.ReportMessage("", "~MSCHEMA");
        else if (word == kCONC && value.starts_with(' ') &&
                 state.concSpacing != ConcSpacing::OneSpace)
            messages.ReportMessage("", "~MCONCBAD");
        if (nextLevel < state.checkedLevel) {
            const int to = nextLevel < -1 ? -1 : nextLevel;
            checker.CloseLevels(state.checkedLevel - 1, to);
            state.checkedLevel = to;
        }
    }
    if (word == kCONC && state.concSpacing == ConcSpacing::OneSpace) value.insert(0, 1, ' ');

    if (state.record == RecordKind::Head && level >= 1 && word != kCONC && word != kCONT &&
        !state.gedcom10) {
        tag.insert(0, "HEAD.");
        word = LineWord(tag);
        entry = LookUpTag(parts.tags, state, tag, word);
    }
    CountTag(parts.tags, entry, state, level, tag, word);
    state.previousLevel = level;
}

[[gnu::noinline]] void CheckGedcom7Line(const LineCheckParts& parts, LineCheckState& state,
                                        LineMessages& messages, int level, std::string_view xref,
                                        std::string& tag, std::string& value, std::string& pointer,
                                        int nextLevel) {
    CheckLineOf<true>(parts, state, messages, level, xref, tag, value, pointer, nextLevel);
}

} // namespace

void CheckLine(const LineCheckParts& parts, LineCheckState& state, LineMessages& messages,
               int level, std::string_view xref, std::string& tag, std::string& value,
               std::string& pointer, int nextLevel) {
    if (state.gedcom7) {
        CheckGedcom7Line(parts, state, messages, level, xref, tag, value, pointer, nextLevel);
        return;
    }
    CheckLineOf<false>(parts, state, messages, level, xref, tag, value, pointer, nextLevel);
}

} // namespace kinlet
