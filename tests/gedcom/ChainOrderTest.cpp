// Ordering a chain by date: OrderChain against the plain insertion sort it stands for (an entry
// out of order moves before its reference and the walk resumes there), over many random chains
// of children and of families: the same order, the same steps in the same order, and the same
// count when the steps stop being reported one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dates/DateValues.h"
#include "gedcom/ChainOrder.h"

namespace kinlet {
namespace {

using Steps = std::vector<std::pair<int, int>>; // (reference, entry) by original position

enum class Decision { Keep, Reference, MoveBefore };

// The insertion sort as a walk from the head, restarted at the reference after every move.
template <typename Decide>
std::vector<int> WalkOrder(const std::vector<ChainEntry>& entries, Decide decide) {
    std::vector<int> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    for (bool again = true; again;) {
        again = false;
        int reference = -1;
        for (std::size_t at = 0; at < order.size() && !again; ++at) {
            switch (decide(order[at],
                           reference < 0 ? -1 : order[static_cast<std::size_t>(reference)])) {
            case Decision::Keep:
                break;
            case Decision::Reference:
                reference = static_cast<int>(at);
                break;
            case Decision::MoveBefore:
                std::rotate(order.begin() + reference, order.begin() + static_cast<long>(at),
                            order.begin() + static_cast<long>(at) + 1);
                again = true;
                break;
            }
        }
    }
    return order;
}

// The children's rule: undated children never move nor order others; a dated child before
// its reference moves back, one reported step each.
std::vector<int> ChildrenByWalk(const std::vector<ChainEntry>& entries, Steps& steps) {
    return WalkOrder(entries, [&](int entry, int reference) {
        const std::string_view date = entries[static_cast<std::size_t>(entry)].date;
        if (date.empty()) return Decision::Keep;
        if (reference < 0 || !DateBefore(date, entries[static_cast<std::size_t>(reference)].date))
            return Decision::Reference;
        steps.emplace_back(reference, entry);
        return Decision::MoveBefore;
    });
}

// The families' rule: the first entry orders the rest even without a date; dated families move
// silently; an undated family moves back while its moveDate (a spouse's death) is before the
// reference's date, one reported step each.
std::vector<int> FamiliesByWalk(const std::vector<ChainEntry>& entries, Steps& steps) {
    return WalkOrder(entries, [&](int entry, int reference) {
        if (reference < 0) return Decision::Reference;
        const ChainEntry& e = entries[static_cast<std::size_t>(entry)];
        const std::string_view referenceDate = entries[static_cast<std::size_t>(reference)].date;
        if (!e.date.empty())
            return DateBefore(e.date, referenceDate) ? Decision::MoveBefore : Decision::Reference;
        if (referenceDate.empty()) return Decision::Keep;
        if (e.moveDate.empty() || !DateBefore(e.moveDate, referenceDate)) return Decision::Keep;
        steps.emplace_back(reference, entry);
        return Decision::MoveBefore;
    });
}

std::vector<int> Positions(const std::vector<ChainEntry>& ordered) {
    std::vector<int> order;
    for (const ChainEntry& entry : ordered)
        order.push_back(entry.link);
    return order;
}

TEST(ChainOrder, AgreesWithTheInsertionSortOnRandomChains) {
    static const std::vector<std::string> kDates = {"1840", "1845", "1850", "1850", "1860", "1870"};
    std::mt19937 random(11);
    for (int round = 0; round < 4000; ++round) {
        const bool families = round % 2 == 1;
        const int count = 2 + static_cast<int>(random() % 12);
        std::vector<ChainEntry> entries;
        for (int i = 0; i < count; ++i) {
            ChainEntry& entry = entries.emplace_back();
            entry.link = i; // the original position
            if (random() % 3 != 0) entry.date = kDates[random() % kDates.size()];
            if (families && entry.date.empty() && random() % 2 == 0)
                entry.moveDate = kDates[random() % kDates.size()];
        }
        Steps expectedSteps;
        const std::vector<int> expected = families ? FamiliesByWalk(entries, expectedSteps)
                                                   : ChildrenByWalk(entries, expectedSteps);

        // Every step reported.
        std::vector<ChainEntry> ordered = entries;
        Steps steps;
        const ChainOrderRules rules{families, !families};
        const std::int64_t counted = OrderChain(ordered, rules, [&](int reference, int entry) {
            steps.emplace_back(reference, entry);
            return true;
        });
        ASSERT_EQ(Positions(ordered), expected) << "round " << round;
        ASSERT_EQ(steps, expectedSteps) << "round " << round;
        ASSERT_EQ(counted, 0);

        // Reporting stops after the first few steps: the rest are counted.
        const std::size_t limit = random() % (expectedSteps.size() + 1);
        ordered = entries;
        steps.clear();
        const std::int64_t rest = OrderChain(ordered, rules, [&](int reference, int entry) {
            if (steps.size() == limit) return false;
            steps.emplace_back(reference, entry);
            return true;
        });
        ASSERT_EQ(Positions(ordered), expected) << "round " << round;
        ASSERT_EQ(steps,
                  Steps(expectedSteps.begin(), expectedSteps.begin() + static_cast<long>(limit)))
            << "round " << round;
        ASSERT_EQ(rest, static_cast<std::int64_t>(expectedSteps.size() - limit))
            << "round " << round;
    }
}

// A chain in reverse date order takes n(n-1)/2 steps: counted without being walked.
TEST(ChainOrder, CountsTheStepsOfALongReversedChain) {
    const int count = 20000;
    std::vector<std::string> dates;
    for (int i = 0; i < count; ++i)
        dates.push_back(
            std::to_string(200000 - i)); // six digits each: string order is number order
    std::vector<ChainEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({i, dates[static_cast<std::size_t>(i)], {}});
    int reported = 0;
    const std::int64_t counted =
        OrderChain(entries, {false, true}, [&](int, int) { return ++reported <= 100; });
    EXPECT_EQ(reported - 1 + counted, std::int64_t{count} * (count - 1) / 2);
    EXPECT_EQ(entries.front().link, count - 1);
    EXPECT_EQ(entries.back().link, 0);
}

} // namespace
} // namespace kinlet
