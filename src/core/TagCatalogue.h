// The tag catalogue: for every GEDCOM tag Kinlet knows or has met, its display text, print
// flag, version note and counts of records, pointers, facts and data lines in the loaded files.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "core/Model.h"

namespace kinlet {

struct TTagInfo {
    std::string TagName;
    bool KnownTag = false;
    std::string TagText;
    std::string DefaultTagText;
    std::string TagDescription; // version note: "", "A54", "R21", "XXX", "G1", ...
    bool TagPrint = true;
    bool DefaultTagPrint = true;
    std::int32_t PrevRecords = 0, PrevPointers = 0, PrevFacts = 0, PrevData = 0;
    std::int32_t NumRecords = 0, NumPointers = 0, NumFacts = 0, NumData = 0;
};

// Entries in definition order; deque keeps references stable as unknown tags are added.
struct TagCatalogue {
    std::deque<TTagInfo> Entries;
    StringMap<int> Index;
};

// One DefineTag call of the built-in table.
struct TagRow {
    const char* tag;
    const char* text;
    bool print;
    const char* note;
};
std::span<const TagRow> DefaultTagRows();

// Empties the catalogue and runs the built-in table.
void InitTagCatalogue(TagCatalogue& tags);
// Defines the tags only the GEDCOM 7.0 standard has ("UID", "CROP", "HEAD.SCHMA", ...), as
// DefineTag does; the loader calls it when it reads a GEDCOM 7.0 file.
void DefineGedcom7Tags(TagCatalogue& tags);
void DefineTag(TagCatalogue& tags, std::string_view tag, std::string_view text, bool print,
               std::string_view description);
TTagInfo& SetTagInfo(TagCatalogue& tags, std::string_view tag, std::string_view text, bool print,
                     bool known);

TTagInfo* FindTag(TagCatalogue& tags, std::string_view tag);
const TTagInfo* FindTag(const TagCatalogue& tags, std::string_view tag);

// The current text, or the tag itself when unknown.
std::string TagText(const TagCatalogue& tags, std::string_view tag);
// The default text, or empty when unknown.
std::string DefaultTagText(const TagCatalogue& tags, std::string_view tag);
// The current print flag, or true when unknown.
bool TagPrint(const TagCatalogue& tags, std::string_view tag);

// Sets all eight counts of every entry to 0.
void ResetTagCounts(TagCatalogue& tags);

// The version message ("~MADD54", "~MREM21", ...) that a tag with this version note
// draws in a file of this GEDCOM version, or empty.
std::string_view VersionCheckMessage(std::string_view note, std::string_view version);

} // namespace kinlet
