// Relationship paths from the people whose families come first (the roots) to everyone they
// are related to, walked once per run, put into words in each relative's section; and the
// survivor lists of a person who died: who survived the person and who died before.
//
// A path is read from the root towards the relative, one letter a step: "F", "M", "P" up to
// the father, mother or parent through the first child link, "f", "m", "p" through a later
// one; "R" ("r") up to the parents' couple and down again to a brother or sister; "S", "D", "C"
// down to a son, daughter or child; at the end "h", "w", "z" the husband, wife or spouse of the
// person reached, or "n" a partner in a family not marked as married. "FRSS" is a first cousin.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlet {

class Host;
struct ReportParts;

// The walk of a run: clears every person's entries (TIndi::RelativePaths), then for each root
// in the order of the families table walks down through the root's families and up through
// the root's parents, adding (root, path) to every relative reached, in the order found.
//
// The walk keeps its own stack. A person on an ancestral loop ends it. Intermarriage would make
// it grow with the number of routes (exponentially): per root, each person is walked upwards
// and each family downwards at most kRelationshipWalks times, so that the entries stay linear
// in the size of the file; a file without intermarriage gives the entries of the unbounded
// walk. Paths longer than kLongestRelationshipPath letters are not followed (no genealogy has
// lines of that many generations; a longer path would make each entry as long as the file).
// Pending window events are let through once per root. Answers the number of entries made.
std::int64_t DetermineRelationships(const ReportParts& parts, Host& host);
inline constexpr int kRelationshipWalks = 4;
inline constexpr int kLongestRelationshipPath = 250;

// One relationship entry of a person: the root's person index and the path.
struct RelationshipEntry {
    int root = -1;
    std::string_view path;
};
// Calls visit(entry) for each entry of the person's RelativePaths, in the order found.
template <typename Visit> void ForEachRelationship(std::string_view paths, Visit visit);

// The path in English words: "FFRSS" is "father's 1st cousin", "rD" "non-biological sister",
// "FRSSS" "1st cousin's son", "Fw" "father's wife " (a path ending with a spouse letter ends
// with a space).
std::string RelationshipWords(std::string_view path);

// The "Relationships:" block of a person's section: one line per entry, the root's name as a
// link, "'s " and the words, then " Path: " and the letters.
void WriteRelationships(const ReportParts& parts, int person);

// Who survived the person and who died before: the registered relatives of the section
// (spouses, children, grandchildren through them, parents and siblings) sorted into the two
// lists by the person's death date and written while "~XSURVIV" and "~XPREDEC" print.
void WriteSurvivorLists(const ReportParts& parts, int person);

// ---- Entry layout ----
//
// RelativePaths holds each entry as the root's decimal index, a space, the path and a line
// feed: "12 FRSS\n".

template <typename Visit> void ForEachRelationship(std::string_view paths, Visit visit) {
    while (!paths.empty()) {
        const std::size_t end = paths.find('\n');
        const std::string_view entry = paths.substr(0, end);
        paths = end == std::string_view::npos ? std::string_view() : paths.substr(end + 1);
        const std::size_t space = entry.find(' ');
        if (space == std::string_view::npos) continue;
        int root = 0;
        for (char c : entry.substr(0, space))
            root = root * 10 + (c - '0');
        visit(RelationshipEntry{root, entry.substr(space + 1)});
    }
}

} // namespace kinlet
