// Ordering a chain of person-family links by date, as the link checks order each family's
// children and each person's families: an insertion sort in which an entry out of order moves
// back past the entries before it one step at a time, each step perhaps reported with a coded
// message. The order and the steps are those of that sort; the cost is n log n, since steps
// that are no longer reported one by one (the log lists at most 100 of a message) are only
// counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kinlet {

// One entry of a chain being ordered.
struct ChainEntry {
    int link = -1;
    // The date the entry is ordered by; empty when it has none.
    std::string_view date;
    // For an entry without a date: the date by which it may still move back (a family before
    // which a spouse died); empty when it stays where it is.
    std::string_view moveDate;
};

// How a kind of chain is ordered.
struct ChainOrderRules {
    // The first entry is where ordering starts even without a date (families); otherwise
    // entries without a date before the first dated one stay in front (children).
    bool firstIsReference = false;
    // Whether the steps of dated entries are reported (children) or silent (families). The
    // steps of entries that move by their moveDate are always reported.
    bool reportDatedSteps = false;
};

// A reported step: the entry (an index into the original entries) moves back past the
// reference entry. Answers whether to go on reporting steps one by one; after false every
// further step is only counted.
using ChainStep = std::function<bool(int reference, int entry)>;

// Reorders entries as the insertion sort would: the entries with a date in date order (equal
// dates keep their order), each followed by the entries without a date that the sort left
// after it. Calls step for the reported steps in the sort's order while it answers true, and
// answers how many reported steps were counted instead.
//
// The sort walks the entries in order. A dated entry before the last dated entry so far (its
// "reference") moves back past each dated entry with a later date. An entry without a date
// stays after the reference, unless its moveDate is before the reference's date: then it moves
// back past each dated entry with a date after its moveDate, and when it passes them all, it
// stands first and is where ordering starts (firstIsReference).
std::int64_t OrderChain(std::vector<ChainEntry>& entries, const ChainOrderRules& rules,
                        const ChainStep& step);

} // namespace kinlet
