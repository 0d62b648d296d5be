// Ancestral loops and the report trailer: the search with its own stack, the loop sections and
// the trailer section.
#include "report/Loops.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "BuildInfo.h"
#include "core/Utils.h"
#include "dates/DateValues.h"
#include "names/Names.h"
#include "output/Output.h"
#include "person/DataProblems.h"
#include "person/LinePen.h"
#include "person/PersonPieces.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// One person on the search path, with where the walk over the person's parents stands: the
// next child link to take, and the next spouse of the parents' family being walked.
struct LoopFrame {
    // Index of the person this frame walks.
    int person;
    // The next child-to-family link to take; below 0 when all are done.
    int nextFAMC;
    // The next spouse link in the current parents' family. -1 means none is being walked, so the
    // next child link is taken.
    int nextSPOU = -1;
};

class LoopSearch : private ModelReader {
public:
    // pathPosition_ gives each person's index in path_, set on entering. It is read only for
    // persons marked on the path, so values left after leaving are never read.
    LoopSearch(Model& model, TAncestralLoops& loops)
        : ModelReader(model), model_(model), loops_(loops), pathPosition_(model.Indis.size(), -1) {}

    // The depth-first search from one person not yet visited, towards the ancestors.
    void From(int start) {
        // Each turn takes one step of the top frame: the next child link when no spouse list is
        // open, or else the next parent. A frame with no links left is popped.
        Enter(start);
        while (!stack_.empty()) {
            // The reference is taken anew each turn because Enter can grow stack_; it is not used
            // after Enter.
            LoopFrame& frame = stack_.back();
            if (frame.nextSPOU < 0) {
                if (frame.nextFAMC < 0) {
                    Leave();
                    continue;
                }
                const TFC& link = FC(frame.nextFAMC);
                frame.nextFAMC = link.NextFAMC;
                // A child link to an invalid family leaves nextSPOU at -1, so the next turn moves
                // on to the next child link.
                if (ValidFamily(link.Parents)) frame.nextSPOU = Fam(link.Parents).FirstSPOU;
                continue;
            }
            const TFS& link = FS(frame.nextSPOU);
            frame.nextSPOU = link.NextSPOU;
            const int parent = link.Spouse;
            if (!ValidPerson(parent)) continue;
            const int mark = Indi(parent).FirstAncestralLoop;
            // A parent marked on the path is already among the descendants being walked, which
            // makes a loop. A parent not yet visited is entered. Any other mark does nothing.
            if (mark == kLoopOnPath)
                CloseLoop(parent); // the parent is also a descendant: a loop
            else if (mark == kLoopNotVisited)
                Enter(parent);
            // A person reached again through another line is pedigree collapse, not a loop.
        }
    }

private:
    // Marks the person as on the path and pushes a frame starting at the first child link.
    void Enter(int person) {
        model_.Indis[static_cast<std::size_t>(person)].FirstAncestralLoop = kLoopOnPath;
        pathPosition_[static_cast<std::size_t>(person)] = static_cast<int>(path_.size());
        path_.push_back(person);
        stack_.push_back({person, model_.Indis[static_cast<std::size_t>(person)].FirstFAMC});
    }

    void Leave() {
        const int person = stack_.back().person;
        // Marked visited so that no later search from another person enters the person again.
        model_.Indis[static_cast<std::size_t>(person)].FirstAncestralLoop = kLoopVisited;
        path_.pop_back();
        stack_.pop_back();
    }

    // The path from the parent down to the person being walked, then the parent again.
    void CloseLoop(int parent) {
        // Copies the path from the parent's place to the end and adds the parent again, so each
        // loop starts and ends with the same person. Example: path A, B, C, where C's parent is A,
        // gives A, B, C, A.
        const auto from = path_.begin() + pathPosition_[static_cast<std::size_t>(parent)];
        loops_.Loops.insert(loops_.Loops.end(), from, path_.end());
        loops_.Loops.push_back(parent);
    }

    Model& model_;
    TAncestralLoops& loops_;
    std::vector<int> pathPosition_;
    std::vector<int> path_;
    std::vector<LoopFrame> stack_;
};

// Marks the persons of the loops and counts the different ones; records where each loop starts.
void MarkLoopMembers(Model& model, TAncestralLoops& loops) {
    // start -1 means the next person opens a loop. That position goes to LoopStarts, and the loop
    // closes when the same person comes again; the opener is marked at its closing occurrence.
    // Example: A, B, C, A then B, D, B gives LoopStarts 0 and 4, and LoopPeople 4, since B is
    // counted once.
    loops.LoopPeople = 0;
    int start = -1;
    for (std::size_t j = 0; j < loops.Loops.size(); ++j) {
        const int person = loops.Loops[j];
        if (start < 0) {
            loops.LoopStarts.push_back(static_cast<int>(j));
            start = person;
            continue;
        }
        if (person == start) start = -1; // the loop closes
        int& mark = model.Indis[static_cast<std::size_t>(person)].FirstAncestralLoop;
        if (mark != kLoopMember) {
            mark = kLoopMember;
            ++loops.LoopPeople;
        }
    }
}

// The birth or death year of a person as a number; none for an unknown or a B.C. or double year.
std::optional<int> YearOf(const ReportParts& parts, std::string_view date) {
    // The whole short-year text must parse as an integer: "1850" gives 1850, while empty text or
    // trailing characters give none.
    const std::string year = ShortYear(date, parts.texts);
    int value = 0;
    const auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
    if (year.empty() || error != std::errc() || end != year.data() + year.size()) return {};
    return value;
}

void WriteText(const ReportParts& parts, std::string_view text, int style, int para) {
    ReportAddText(parts, text, style, para, parts.output.CurTag);
}

void WriteLoopsHeading(const ReportParts& parts) {
    const TAncestralLoops& loops = parts.report.AncestralLoops;
    // Each loop lists its first person twice, so the people in loops are the Loops size minus the
    // loop count. A, B, C, A and B, D, B give 7 - 2 = 5.
    const auto count = static_cast<std::int64_t>(loops.LoopStarts.size());
    WriteText(parts, "", tsHeadingBold, 0);
    WriteText(parts, CustomText(parts.texts, "~HLOOPS"), tsHeadingBold, 0);
    WriteText(parts, "", tsNormal, 0);
    WriteText(parts, "Number of ancestral loops: " + std::to_string(count), tsNormal, 1);
    WriteText(parts,
              "Number of people in these loops: " +
                  std::to_string(static_cast<std::int64_t>(loops.Loops.size()) - count),
              tsNormal, 1);
    WriteText(parts,
              "Number of different people in these loops: " + std::to_string(loops.LoopPeople),
              tsNormal, 1);
    WriteText(parts, "", tsNormal, 0);
    WriteText(parts, "", tsNormal, 1);
    WriteProblem(parts, "~PANCLOOP", "");
}

void WriteLoop(const ReportParts& parts, int k) {
    const TAncestralLoops& loops = parts.report.AncestralLoops;
    const Model& model = parts.model;
    WriteText(parts, "", tsNormal, 0);
    WriteText(parts, CustomText(parts.texts, "~TLOOP") + " " + std::to_string(k) + ":", tsNormal,
              1);
    // k counts from 1. The loop runs from its start to just before the next loop's start, or to
    // the end of Loops for the last loop.
    const auto index = static_cast<std::size_t>(k - 1);
    const int first = loops.LoopStarts[index];
    const int last = index + 1 < loops.LoopStarts.size() ? loops.LoopStarts[index + 1] - 1
                                                         : static_cast<int>(loops.Loops.size()) - 1;
    auto personAt = [&](int position) { return loops.Loops[static_cast<std::size_t>(position)]; };
    auto indiAt = [&](int position) -> const TIndi& {
        return model.Indis[static_cast<std::size_t>(personAt(position))];
    };

    // The loop is written from its last position back, each person a parent of the next one
    // written. A, B, C, A (B is A's parent, C is B's, A is C's) becomes 1. A, 2. C, 3. B, 1. A,
    // with the closing person numbered 1 again.
    WriteText(parts, "1. ", tsNormal, 1);
    WriteLoopPerson(parts, personAt(last));
    WriteText(parts, " is a parent of", tsNormal, -1);
    std::optional<int> parentYear = YearOf(parts, indiAt(last).Birthdate);
    int line = 1;
    for (int p = last - 1; p >= first; --p) {
        line = p == first ? 1 : line + 1;
        WriteText(parts, std::to_string(line) + ". ", tsNormal, 1);
        WriteLoopPerson(parts, personAt(p));
        const std::optional<int> born = YearOf(parts, indiAt(p).Birthdate);
        std::string_view note;
        // A person listed twice in a row is their own parent. Otherwise, with both years known, a
        // child born in or before the parent's birth year is flagged; failing that, a child who
        // died in or before it.
        if (personAt(p) == personAt(p + 1)) {
            note = "  **Same person ";
        } else if (parentYear && born && *parentYear >= *born) {
            note = "  **Born before parent ";
        } else if (parentYear) {
            const std::optional<int> died = YearOf(parts, indiAt(p).Deathdate);
            if (died && *parentYear >= *died) note = "  **Died before parent born ";
        }
        if (!note.empty()) WriteText(parts, note, tsMessage, -1);
        // The child's birth year becomes the parent year for the next line. When it is unknown,
        // the next line's checks are skipped.
        parentYear = born;
        if (p != first) WriteText(parts, " who is a parent of", tsNormal, -1);
    }
    // Only the last loop ends with a separator.
    if (k == AncestralLoopCount(parts)) ReportAddSeparator(parts, parts.output.CurTag);
}

} // namespace

void FindAncestralLoops(const ReportParts& parts) {
    Model& model = parts.model;
    TAncestralLoops& loops = parts.report.AncestralLoops;
    // Clears earlier results and marks every person not visited; these marks are the state shared
    // across all searches.
    loops = TAncestralLoops{};
    for (TIndi& indi : model.Indis)
        indi.FirstAncestralLoop = kLoopNotVisited;
    LoopSearch search(model, loops);
    // Each person still unvisited starts a new search, so every person is entered once over all
    // searches. Each search leaves the stack empty.
    for (std::size_t person = 0; person < model.Indis.size(); ++person)
        if (model.Indis[person].FirstAncestralLoop == kLoopNotVisited)
            search.From(static_cast<int>(person));
    MarkLoopMembers(model, loops);
}

int AncestralLoopCount(const ReportParts& parts) {
    return static_cast<int>(parts.report.AncestralLoops.LoopStarts.size());
}

void WriteLoopPerson(const ReportParts& parts, int person) {
    const Model& model = parts.model;
    // Out-of-range persons write nothing.
    if (person < 0 || person >= static_cast<int>(model.Indis.size())) return;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    // The person's first name, as a link, then the life years in parentheses when known, then the
    // primary reference.
    LinePen(parts, -1).PersonJump(person, DisplayName(model, parts.texts, person, 1));
    const std::string years = LifeYears(indi, parts.texts);
    if (!years.empty()) WriteText(parts, " (" + years + ")", tsNormal, -1);
    WriteText(parts, "  " + PrimaryRefText(parts, person), tsNormal, -1);
    WriteText(parts,
              " (" + TrimFinalPunctuation(TagText(parts.tags, "INDI")) + parts.options.RefIdText +
                  " " + std::string(GetField(indi.IndiKey, '@', 2)) + ")",
              parts.options.HideRefIds ? tsNormal : tsNormal + kHiddenStyleOffset, -1);
}

void WriteLoops(const ReportParts& parts, std::string_view n) {
    // The location is set before the number is checked; "0" writes the heading at L.
    SetLocation(parts, n == "0" ? std::string("L") : "L+" + std::string(n));
    if (n == "0") {
        WriteLoopsHeading(parts);
        return;
    }
    int k = 0;
    const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), k);
    // Only a whole number from 1 to the loop count writes a loop; anything else writes nothing.
    if (error != std::errc() || end != n.data() + n.size() || k < 1 ||
        k > AncestralLoopCount(parts))
        return;
    WriteLoop(parts, k);
}

void WriteTrailer(const ReportParts& parts) {
    const CustomTexts& texts = parts.texts;
    SetLocation(parts, "B");
    WriteText(parts, "", tsNormal, 1);
    // Each trailer line is written only when its custom text is marked for printing.
    if (CustomTextPrint(texts, "~HTRAIL")) {
        WriteText(parts,
                  CustomText(texts, "~HTRAIL") + " Kinlet " + kPlatformText + " version " +
                      kVersionNumber + ", " + kReleaseDate + ", ",
                  tsNormal, 1);
        WriteText(parts, kWebAddress, tsFileJump, -1);
    }
    if (CustomTextPrint(texts, "~HTRAI2"))
        WriteText(parts,
                  CustomText(texts, "~HTRAI2") + " " +
                      FormatDecimal(parts.progress.ElapsedSeconds, 3) + " seconds.",
                  tsNormal, 1);
    if (CustomTextPrint(texts, "~HTRAI3")) {
        // The memory difference in bytes is shown as rounded kilobytes. 1536 bytes give 2 KB,
        // since llround rounds halves away from zero.
        const auto kilobytes =
            std::llround(static_cast<double>(parts.progress.MemoryDifference) / 1024.0);
        WriteText(parts, CustomText(texts, "~HTRAI3") + " " + FormatNumber(kilobytes) + " KB",
                  tsNormal, 1);
        // " Redlined" is added to the memory line, so it appears only when that line is written.
        if (parts.redline) WriteText(parts, " Redlined", tsNormal, -1);
    }
}

} // namespace kinlet
