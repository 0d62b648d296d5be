// What the loader does differently for GEDCOM 1.0 and GEDCOM 2.0 files: their tags are
// mapped to modern ones line by line, and the links these layouts express in their own way
// are collected while reading and built at the end of the file. (FTW TEXT files only rename
// tags, which the line checks do through an FtwTagMap.)
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kinlet {

struct Session;
struct SniffResult;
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
    std::string_view type;     // "HEAD", "INDI", "FAM", ...
    std::string_view key;      // record key
    int index = -1;            // in Indis, Fams or Structures
    std::string_view groupTag; // tag of the current level-1 group
};

class LegacyFormat {
public:
    virtual ~LegacyFormat() = default;
    // Maps one checked line before it is placed. Answers the tag of an event group that must be
    // started first ("BIRT" for a GEDCOM 1.0 birth date line, say), or empty; the line is then
    // placed one level deeper inside that group.
    virtual std::string_view ConvertLine(Session& session, LoaderLine& line,
                                         const LoaderRecord& record, LineMessages& messages) = 0;
    // A record ended (the next line is level 0).
    virtual void EndRecord(Session& session, const LoaderRecord& record) = 0;
    // The file ended: build the links collected from it.
    virtual void EndFile(Session& session, LineMessages& messages) = 0;
};

// The converter a file of this kind needs, or none for files of GEDCOM 3.0 and later.
std::unique_ptr<LegacyFormat> MakeLegacyFormat(const SniffResult& sniff,
                                               std::string_view fileNumber);

} // namespace kinlet
