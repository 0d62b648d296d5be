// The dictionary from record key to record index for people, families and structures: a flat
// open-addressing table of (hash, index) slots. The keys stay in the records themselves, so
// adding a record allocates nothing and a look-up probes one contiguous array, then compares
// with the one record whose hash matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kinlet {

class RecordKeyIndex {
public:
    // The index stored for `key`, or -1. `keyOf(index)` gives the key of a stored record.
    template <typename KeyOf>
    int Find(std::string_view key, const KeyOf& keyOf) const {
        if (slots_.empty()) return -1;
        const std::uint32_t hash = HashOf(key);
        for (std::size_t at = StartOf(hash);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.index < 0) return -1;
            if (slot.hash == hash && std::string_view(keyOf(slot.index)) == key) return slot.index;
        }
    }

    // Stores a key that is not yet present.
    void Add(std::string_view key, int index) {
        if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
        Place(Slot{HashOf(key), index});
        ++count_;
    }

    void Clear() {
        slots_.clear();
        mask_ = 0;
        count_ = 0;
    }

    std::size_t Size() const { return count_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t index = -1; // -1: empty
    };

    static std::uint32_t HashOf(std::string_view key) {
        const std::uint64_t h = std::hash<std::string_view>{}(key);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    // Fibonacci hashing spreads keys that differ only in their last bits over the table.
    std::size_t StartOf(std::uint32_t hash) const {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
    }

    void Place(Slot slot) {
        std::size_t at = StartOf(slot.hash);
        while (slots_[at].index >= 0)
            at = (at + 1) & mask_;
        slots_[at] = slot;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old)
            if (slot.index >= 0) Place(slot);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

} // namespace kinlet
