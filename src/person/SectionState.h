// The working state of the person section being written: its dated list of entries, the
// relatives registered for it and the life window. Held by the session and emptied at the end
// of every section, so that its buffers serve the next person without new allocations.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Model.h"

namespace kinlet {

// A parsed stored line, used when the person writer sorts and prints a group.
struct TLineInfo {
    std::string LineSort;
    int ILevel = 0;
    std::string Tag;
    std::string OptVal;
    std::string OptLink;
};

// A line group being ordered for display.
struct TSortEventLines {
    std::string Sort1;
    std::string SDate;
    int SNum = 0;
    std::string Lines;
};

// A list whose entries keep their string buffers when it is cleared.
template <typename Entry> class ReusedList {
public:
    Entry& Add() {
        if (count_ == entries_.size()) entries_.emplace_back();
        return entries_[count_++];
    }
    void Clear() { count_ = 0; }
    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    std::span<Entry> Entries() { return {entries_.data(), count_}; }
    std::span<const Entry> Entries() const { return {entries_.data(), count_}; }
    Entry& operator[](std::size_t i) { return entries_[i]; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

private:
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
};

// Empties a map of one section. A map that grew large (the section of a parent of thousands of
// children) is given back rather than cleared: clear() wipes every bucket, and would do so
// again for each of the sections that follow, however few relatives they have.
template <typename Map> void ClearSectionMap(Map& map) {
    if (map.bucket_count() > 64)
        Map().swap(map);
    else
        map.clear();
}

// The relatives taken into one section.
struct RelativeRegisters {
    std::unordered_map<int, std::string> RelativeCodes; // person index -> relation code
    std::vector<int> RelativeOrder;                     // registration order; 0 is the person
    std::unordered_map<int, std::string> RelativeNames; // person index -> display name
    StringMap<int> GroupCounts;                         // relation group -> count, then number
    std::unordered_map<int, std::string> DivorceDates;  // person index -> end of the marriage

    void Clear() {
        ClearSectionMap(RelativeCodes);
        RelativeOrder.clear();
        ClearSectionMap(RelativeNames);
        ClearSectionMap(GroupCounts);
        ClearSectionMap(DivorceDates);
    }
};

struct PersonSectionState {
    ReusedList<TSortEventLines> EventList;
    RelativeRegisters Relatives;
    // The life window: start (birth, or the year 100) and end (death, or the year the person
    // would have reached the "~XWOULD" age; not a real date when neither is known).
    std::string LifeStart;
    std::string LifeEnd;

    // Buffers of the line writers, reused from group to group.
    ReusedList<TLineInfo> SubLines;
    std::vector<std::size_t> SubLineOrder;

    // The person's first own family with each spouse (spouse index -> FAMS link), gathered
    // once for the section when a partner's line needs it: a person of thousands of
    // marriages must not have the list walked again for each partner.
    std::unordered_map<int, int> FirstFamilyWith;
    int FirstFamilyWithOf = -1; // the person the map is for; -1 when not gathered

    void Clear() {
        EventList.Clear();
        Relatives.Clear();
        LifeStart.clear();
        LifeEnd.clear();
        FirstFamilyWithOf = -1;
        ClearSectionMap(FirstFamilyWith);
    }
};

} // namespace kinlet
