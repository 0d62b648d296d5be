// FTW TEXT files: their long English tag names mapped to GEDCOM tags before the line checks
// look at a line, and the file's count of every renaming, which its log summary lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Model.h"
#include "gedcom/Grammar.h"

namespace kinlet {

struct TagCatalogue;
class LineMessages;

// One FTW TEXT tag and the GEDCOM tag it stands for.
struct FtwTagRow {
    std::string_view ftw;
    std::string_view gedcom;
};
// The table, in its written order: the names that map to themselves, then the renamings.
std::span<const FtwTagRow> FtwTagRows();

// The renaming of one FTW TEXT file. Tags outside the table are kept: one beginning "_" is
// user-defined, any other is reported ("~MINVFTY" when it is a GEDCOM tag, else "~MINVFTN").
class FtwTagCounter final : public FtwTagMap {
public:
    FtwTagCounter(const TagCatalogue& tags, LineMessages& messages)
        : tags_(tags), messages_(messages) {}
    void MapTag(std::string& tag) override;
    // Each change as the log lists it ("BIRTH -> BIRT", "_MILT (user-defined)",
    // "FOO (invalid) -> FOO") with its count, in no particular order.
    std::vector<std::pair<std::string, std::int64_t>> TagChanges() const;

private:
    const TagCatalogue& tags_;
    LineMessages& messages_;
    // Counted by the tag as read: each one always makes the same change.
    StringMap<std::int64_t> counts_;
};

} // namespace kinlet
