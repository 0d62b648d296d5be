// What the loader does differently for GEDCOM 1.0 and GEDCOM 2.0 files: their tags are
// mapped to modern ones line by line, and the links these layouts express in their own way
// are collected while reading and built at the end of the file. (FTW TEXT files only rename
// tags, which the line checks do through an FtwTagMap, FtwText.h.)
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kinlet {

struct LoadParts;
struct Model;
struct LexerState;
struct SniffResult;
struct CustomTexts;
class LineMessages;

// One line as the loader places it, after the line checks.
struct LoaderLine {
    int level = 0;
    std::string_view xref;
    std::string& tag;
    std::string& value;
    std::string& pointer;
};

// The record the loader is reading, as a converter needs to know it.
struct LoaderRecord {
    std::string_view type; // "HEAD", "INDI", "FAM", ...
    std::string_view key;  // record key
    int index = -1;        // in Indis, Fams or Structures
};

// How the loader places a converted line.
struct LegacyPlacement {
    // Not empty: a new level-1 group with this tag ("BIRT") starts before the line, which is
    // placed inside it at the level the converter gave.
    std::string_view startGroup;
    // A level-1 FAMS, FAMC, CHIL, HUSB or WIFE line without a pointer whose links stand in
    // its level-2 lines (GEDCOM 2.0): it is stored as an ordinary group.
    bool linksBelow = false;
};

class LegacyFormat {
public:
    virtual ~LegacyFormat() = default;
    // Maps one checked line before it is placed: its tag, value, pointer and level may
    // change, and what it says about links is collected or linked at once.
    virtual LegacyPlacement ConvertLine(const LoadParts& parts, LoaderLine& line,
                                        const LoaderRecord& record, LineMessages& messages) = 0;
    // Whether the next line, of this level and (raw) tag, goes on with the current group
    // although its level would end it: a GEDCOM 1.0 place line after the date line of the
    // same event, say. When not, the loader ends the group here.
    virtual bool ContinuesGroup(int /*nextLevel*/, std::string_view /*nextTag*/) { return false; }
    // A record ended (the next line is level 0, or the text ended).
    virtual void EndRecord(const LoadParts& parts, const LoaderRecord& record) = 0;
    // The file ended: build the links collected from it. Messages are not tied to a line.
    virtual void EndFile(const LoadParts& parts) = 0;
};

// The converter a file of this kind needs, or none for other files.
std::unique_ptr<LegacyFormat> MakeLegacyFormat(const SniffResult& sniff,
                                               std::string_view fileNumber);
std::unique_ptr<LegacyFormat> MakeGedcom10Format(std::string_view fileNumber);
std::unique_ptr<LegacyFormat> MakeGedcom20Format(std::string_view fileNumber);

// The tag of the line PeekNextLevel finds, as written (not upper-cased); empty when there is
// none. Read from the text without moving the cursor.
std::string_view PeekNextTag(const LexerState& lexer);

// ---- Conversions both layouts share ----

// A GEDCOM 1.0 or 2.0 DATE value (YYYYMMDD, "99999999" for unknown) as the sort date of the
// date it stands for: "19010315" reads as 15 MAR 1901, day 00 as MAR 1901, month 00 as 1901,
// months 13 to 98 as "15 M13 1901". Other values are sliced the same way; what the date
// parser makes of the result is kept, and its messages are dropped.
std::string LegacyDate(std::string_view value, const CustomTexts& texts);

// A GEDCOM 1.0 NM value as a GEDCOM name: "Smith, John" gives " John /Smith/" (the text after
// the comma as it stands), "Smith" gives " /Smith/".
std::string Gedcom10Name(std::string_view value);

// ---- Shared by the converters ----

// The line's value as both layouts convert it: a DATE becomes LegacyDate, a PLAC gets its
// normal form (a change is reported).
void ConvertLegacyValue(LoaderLine& line, const CustomTexts& texts, LineMessages& messages);

// Links the child and the family from both sides; a side already linked is left alone.
void LinkChildBothWays(const LoadParts& parts, int family, int child, LineMessages& messages);
// The person gets the family as own family, unless the person's side has it already.
void LinkOwnFamily(const LoadParts& parts, int person, std::string_view familyKey,
                   LineMessages& messages);
// "~MMISSID" for a person key that names no person, not tied to a line.
void ReportMissingPerson(const LoadParts& parts, std::string_view personKey);

} // namespace kinlet
