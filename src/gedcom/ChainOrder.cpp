// The insertion sort of the link checks, worked out without walking it: where each entry ends
// up follows from the dated entries before it, and the steps it takes are the dated entries
// before it with a later date, counted with a tree of counts over the dates' ranks.
#include "gedcom/ChainOrder.h"

#include <algorithm>
#include <map>

#include "dates/DateValues.h"

namespace kinlet {

namespace {

struct DateLess {
    bool operator()(std::string_view a, std::string_view b) const { return DateBefore(a, b); }
};

// How many dated entries are placed at each date's rank: a Fenwick tree, so that "how many have
// a later date" takes log n.
class DateCounts {
public:
    explicit DateCounts(std::size_t ranks) : tree_(ranks + 1, 0) {}
    void Add(std::size_t rank) {
        ++total_;
        for (std::size_t at = rank + 1; at < tree_.size(); at += at & (~at + 1))
            ++tree_[at];
    }
    // How many placed entries have a date of a higher rank.
    std::int64_t After(std::size_t rank) const {
        std::int64_t upTo = 0;
        for (std::size_t at = rank + 1; at > 0; at -= at & (~at + 1))
            upTo += tree_[at];
        return total_ - upTo;
    }
    std::int64_t Total() const { return total_; }

private:
    std::vector<std::int64_t> tree_;
    std::int64_t total_ = 0;
};

constexpr int kNoAnchor = -2; // a dated entry, or the front entry
constexpr int kHead = -1;     // an entry without a date before every dated entry

} // namespace

std::int64_t OrderChain(std::vector<ChainEntry>& entries, const ChainOrderRules& rules,
                        const ChainStep& step) {
    const int n = static_cast<int>(entries.size());
    if (n < 2) return 0;

    // Every date that orders or moves an entry, ranked.
    std::vector<std::string_view> dates;
    for (const ChainEntry& entry : entries) {
        if (!entry.date.empty())
            dates.push_back(entry.date);
        else if (!entry.moveDate.empty())
            dates.push_back(entry.moveDate);
    }
    std::sort(dates.begin(), dates.end(), DateLess());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    const auto rankOf = [&dates](std::string_view date) {
        return static_cast<std::size_t>(
            std::lower_bound(dates.begin(), dates.end(), date, DateLess()) - dates.begin());
    };

    // The dated entries placed so far in their order: by date, equal dates as placed.
    std::multimap<std::string_view, int, DateLess> placed;
    DateCounts counts(dates.size());
    int front = -1; // an entry without a date where ordering starts (firstIsReference)
    std::vector<int> anchor(static_cast<std::size_t>(n), kNoAnchor);

    // The steps of entry: back past the `steps` last placed entries, the latest first.
    bool itemize = true;
    std::int64_t counted = 0;
    const auto takeSteps = [&](int entry, std::int64_t steps) {
        std::int64_t reported = 0;
        if (itemize) {
            for (auto it = placed.rbegin(); reported < steps; ++it, ++reported) {
                if (!step(it->second, entry)) {
                    itemize = false;
                    break;
                }
            }
        }
        counted += steps - reported;
    };

    for (int i = 0; i < n; ++i) {
        const ChainEntry& entry = entries[static_cast<std::size_t>(i)];
        auto& at = anchor[static_cast<std::size_t>(i)];
        if (!entry.date.empty()) {
            const std::size_t rank = rankOf(entry.date);
            if (rules.reportDatedSteps) takeSteps(i, counts.After(rank));
            placed.emplace(entry.date, i);
            counts.Add(rank);
            continue;
        }
        if (placed.empty() && front < 0) {
            if (rules.firstIsReference)
                front = i;
            else
                at = kHead;
            continue;
        }
        // The entry meets the last dated entry, or the front entry when there is none yet.
        const int reference = placed.empty() ? front : std::prev(placed.end())->second;
        const std::int64_t steps =
            entry.moveDate.empty() || placed.empty() ? 0 : counts.After(rankOf(entry.moveDate));
        if (steps == 0) {
            at = reference;
            continue;
        }
        takeSteps(i, steps);
        if (steps < counts.Total()) {
            at = std::prev(placed.upper_bound(entry.moveDate))->second;
        } else if (front >= 0) {
            at = front; // the front entry has no date to be before
        } else {
            front = i; // past every dated entry: it stands first, and ordering starts there
        }
    }

    // Every entry without a date after its anchor, in the order they came.
    std::vector<int> firstAfter(static_cast<std::size_t>(n) + 1, -1);
    std::vector<int> lastAfter(static_cast<std::size_t>(n) + 1, -1);
    std::vector<int> nextAfter(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const int a = anchor[static_cast<std::size_t>(i)];
        if (a == kNoAnchor || i == front) continue;
        const auto slot = static_cast<std::size_t>(a + 1);
        if (lastAfter[slot] < 0)
            firstAfter[slot] = i;
        else
            nextAfter[static_cast<std::size_t>(lastAfter[slot])] = i;
        lastAfter[slot] = i;
    }
    std::vector<ChainEntry> ordered;
    ordered.reserve(entries.size());
    const auto put = [&](int i) {
        if (i >= 0) ordered.push_back(entries[static_cast<std::size_t>(i)]);
        for (int f = firstAfter[static_cast<std::size_t>(i + 1)]; f >= 0;
             f = nextAfter[static_cast<std::size_t>(f)])
            ordered.push_back(entries[static_cast<std::size_t>(f)]);
    };
    put(kHead);
    if (front >= 0) put(front);
    for (const auto& [date, i] : placed)
        put(i);
    entries = std::move(ordered);
    return counted;
}

} // namespace kinlet
