// Telling what a file is before it is read: GEDCOM of which version, FTW TEXT, embedded or
// nothing usable; its writer, destination, declared character set and byte-order mark. Also
// the loader's steps that follow from the answer: whole-file decoding into one UTF-8 text,
// the file-type message and the character-set step that picks the per-value decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextEncoding.h"
#include "gedcom/Encoding.h"

namespace kinlet {

// How many bytes of a file the sniffer looks at.
inline constexpr std::size_t kSniffBytes = 4096;

struct SniffResult {
    // The answers, as the log, the file finder and `kinlet-cli sniff` show them.
    std::string Type = "Nothing found"; // "Cannot open", "Nothing found", "GEDCOM 5.5.1", ...
    std::string Version;
    std::string CHAR = "---";
    std::string DEST = "---";
    std::string Source = "---";
    std::string SourceVers;
    std::string BOM = "---";

    // How the whole file decodes: the bytes from textStart on, in textEncoding. Set for every
    // readable file, also when nothing was recognized, since the loader reads those too.
    TextEncoding textEncoding = TextEncoding::Windows1252;
    std::size_t textStart = 0; // the length of the byte-order mark

    // Facts of the header scan behind Type and Version.
    bool embedded = false;       // other data came before "0 HEAD" (.ged files only)
    bool gedcom10Header = false; // the text starts with "0HH"
    bool systLine = false;       // the second line is SYST (GEDCOM 2.0)
    bool versionDeclared = false;
    bool eventOriented = false;
    bool extendedLocations = false;
    bool newTags = false; // tags that came with 5.5.1 (ADR3, EMAIL, FAX, WWW) in the source

    // Kinds of file the loader and the lexer treat specially, as Type tells them.
    bool IsGedcom10() const { return Type.find("GEDCOM 1.0") != std::string::npos; }
    bool IsGedcom20() const { return Type.find("GEDCOM 2.0") != std::string::npos; }
    bool IsFtwText() const { return Type.starts_with("FTW TEXT"); }
    // A file of the GEDCOM 7.0 standard (it declares a version 7.x).
    bool IsGedcom7() const { return Version == "7.0"; }
    bool Recognized() const { return Type != "Nothing found" && Type != "Cannot open"; }
    // A byte-order mark was found and described (the "No BOM" texts mean there was none).
    bool HasMark() const { return BOM != "---" && !BOM.starts_with("No BOM"); }
};

// Sniffs the file at path from its first 4096 bytes; of a GEDZIP archive (.gdz), those of the
// GEDCOM file inside it.
SniffResult SniffGedcomFile(const std::string& path);
// The same on bytes already read (the first 4096 are used); fileName gives the extension.
SniffResult SniffGedcomBytes(std::string_view bytes, std::string_view fileName);

// Between two pieces of a long step over a whole file: the loader lets window events through
// here, so that a large file never holds the window still.
using BetweenPieces = std::function<void()>;

// Reads a whole file; false when it cannot be opened or read. between runs after every piece
// of 16 MB.
bool ReadWholeFile(const std::string& path, std::string& bytes, const BetweenPieces& between = {});

// The bytes of the GEDCOM file at path: of a GEDZIP archive (.gdz), those of its gedcom.ged,
// with the archive's other files in media. size is the file's own size.
struct GedcomFileBytes {
    std::string bytes;
    std::int64_t size = 0;
    std::vector<std::string> media;
    std::string why; // ": " and why an archive cannot be read; empty otherwise
    // The name its sniff is given: of an archive, that of the file inside it.
    std::string_view sniffName;
};
// False when the file cannot be read. between runs after every piece of 16 MB read.
bool ReadGedcomFileBytes(const std::string& path, GedcomFileBytes& file,
                         const BetweenPieces& between = {});

// Decodes a whole file's bytes into one UTF-8 text as the sniff result says. Takes the bytes
// by value so that a file that needs no conversion (ASCII, or well-formed UTF-8 after a UTF-8
// mark) becomes the text without a copy.
std::string DecodeGedcomText(std::string bytes, const SniffResult& sniff);
// The same in place: text that is used as it stands stays where it is in `bytes`, after the
// byte-order mark, and is not moved; other text replaces the bytes. Answers where it starts.
// between runs after every piece of 16 MB that is checked (text that must be converted is
// converted in one go); asWritten, when given, tells whether the text was used as it stands.
std::size_t DecodeGedcomTextInPlace(std::string& bytes, const SniffResult& sniff,
                                    const BetweenPieces& between = {}, bool* asWritten = nullptr);

// The file-type message the loader logs first ("~MGED1", "~MGED20", "~MGEDEL", "~MGEDVER",
// "~MFTWTEXT"), or empty.
std::string_view FileTypeMessage(const SniffResult& sniff);

// The character-set step: the per-value decoding the header and the mark call for, and the
// message that goes with it ("~MCHAR1" to "~MCHAR7"), empty when none. A GEDCOM 7.0 file is
// UTF-8, with or without its mark, and read as a whole: any other encoding is "~M7UTF8".
struct CharacterSetChoice {
    DecodingMode mode = DecodingMode::None;
    std::string_view message;
};
CharacterSetChoice ChooseCharacterSet(const SniffResult& sniff);

} // namespace kinlet
