// Sniffing a GEDCOM file from its first bytes (mark, header line, header scan, version guess,
// type text), reading and decoding the whole file, and the loader's file-type and
// character-set decisions.
#include "gedcom/Sniff.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "gedcom/Gedzip.h"

namespace kinlet {

namespace {

// Byte-order marks, longest first where one begins another (UTF-32 LE starts as UTF-16 LE).
// The marks Kinlet cannot decode are recognized so that they are named, and the bytes after
// them are read as Windows-1252.
struct MarkRow {
    std::string_view bytes;
    std::string_view description;
    TextEncoding encoding;
};

constexpr std::string_view kUnknownEncoding = " (Kinlet does not recognize this encoding)";

constexpr std::array<MarkRow, 11> kMarks = {{
    {"\xEF\xBB\xBF", " (UTF-8)", TextEncoding::Utf8},
    {std::string_view("\xFF\xFE\x00\x00", 4), kUnknownEncoding, TextEncoding::Windows1252},
    {std::string_view("\x00\x00\xFE\xFF", 4), kUnknownEncoding, TextEncoding::Windows1252},
    {"\xFE\xFF", " (UTF-16, big-endian)", TextEncoding::Utf16BE},
    {"\xFF\xFE", " (UTF-16, little-endian)", TextEncoding::Utf16LE},
    {"\x2B\x2F\x76", kUnknownEncoding, TextEncoding::Windows1252},     // UTF-7
    {"\xF7\x64\x4C", kUnknownEncoding, TextEncoding::Windows1252},     // UTF-1
    {"\xDD\x73\x66\x73", kUnknownEncoding, TextEncoding::Windows1252}, // UTF-EBCDIC
    {"\x0E\xFE\xFF", kUnknownEncoding, TextEncoding::Windows1252},     // SCSU
    {"\xFB\xEE\x28", kUnknownEncoding, TextEncoding::Windows1252},     // BOCU-1
    {"\x84\x31\x95\x33", kUnknownEncoding, TextEncoding::Windows1252}, // GB 18030
}};

const MarkRow* FindMark(std::string_view bytes) {
    for (const MarkRow& row : kMarks)
        if (bytes.starts_with(row.bytes)) return &row;
    return nullptr;
}

std::string DescribeMark(const MarkRow& mark) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : mark.bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out.append(mark.description);
}

// "0 HEAD" in UTF-16 as the single-byte decoding of the first bytes shows it.
constexpr std::string_view kHeadUtf16LE("0\0 \0H\0E\0A\0D\0", 12);
constexpr std::string_view kHeadUtf16BE("\0000\0 \0H\0E\0A\0D", 12);

std::string UpperExtension(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : ToUpperAscii(name.substr(dot));
}

// Makes room for a whole file. Large buffers ask for huge pages: filling 50 MB takes then a few
// dozen page faults instead of twelve thousand, which on some machines is most of the read.
void ReserveWholeFile(std::string& buffer, std::size_t size) {
    buffer.reserve(size);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    if (size < 4 * kHuge) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = (begin + buffer.capacity()) & ~(kHuge - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The header lines after the first, up to the next record.
struct HeaderScan {
    std::string vers;
    std::string form;
};

void ScanHeader(std::string_view text, SniffResult& r, HeaderScan& scan) {
    std::size_t cursor = 0;
    StoredLine line;
    if (!ParseStoredLine(text, cursor, line)) return; // the header line itself
    bool second = true, destSet = false, charSet = false, sourceSet = false;
    std::string parent;
    while (ParseStoredLine(text, cursor, line)) {
        if (second) r.systLine = line.tag == "SYST";
        second = false;
        if (line.level == 0) break;
        if (line.level == 1) parent = line.tag;
        const std::string_view tag = line.tag;
        const std::string& value = line.value;
        if (parent == "GEDC" || parent == "GEDCOM") {
            if (tag == "VERS" || tag == "VERSION") {
                r.versionDeclared = true;
                scan.vers = value.empty() ? "provided" : value;
            } else if (tag == "_EXTENDED_LOCATIONS") {
                r.extendedLocations = true;
            } else if (line.level == 2 && tag == "FORM") {
                scan.form = value;
            } else if (line.level == 3 && tag == "FORM" && value == "EVENT") {
                r.eventOriented = true;
            }
        } else if (IsOneOf(tag, {"DEST", "DESTINATION", "HD"})) {
            if (!destSet) r.DEST = value;
            destSet = true;
        } else if (IsOneOf(parent, {"SOUR", "SOURCE", "SYST", "HS"})) {
            if (line.level == 1 && !value.empty()) {
                if (!sourceSet) r.Source = value;
                sourceSet = true;
            } else if ((tag == "NAME" || tag == "SOUR") && !value.empty()) {
                if (r.Source == "---") r.Source = value;
            } else if (tag == "VERS" && r.Source == "MYHERITAGE") {
                if (value != "5.5.1") {
                    r.Source = "MyHeritage Family Tree Builder";
                    r.SourceVers = value;
                }
            } else if (tag == "VERS" || tag == "VERSION") {
                r.SourceVers = value;
            } else if (IsOneOf(tag, {"ADR3", "EMAIL", "FAX", "WWW"})) {
                r.newTags = true;
            }
        } else if (tag == "CHAR" || tag == "CHARACTER") {
            if (!charSet) r.CHAR = value;
            charSet = true;
        }
    }
}

// The version the header declares or that its lines suggest, and the guess that corrects it;
// fills Version and completes Type.
void ComposeVersion(SniffResult& r, HeaderScan& scan) {
    std::string& vers = scan.vers;
    std::string guess;
    // Every version 7.x is the GEDCOM 7.0 standard, whose files are UTF-8 with or without a mark.
    if (r.versionDeclared && vers.starts_with("7.")) {
        vers = "7.0";
        if (r.textStart == 0 && r.BOM == "---") r.textEncoding = TextEncoding::Utf8;
    }
    if (!r.versionDeclared) {
        if (!r.SourceVers.empty()) {
            vers = "3.0";
        } else if (r.systLine) {
            vers = "2.0";
        } else if (r.gedcom10Header) {
            vers = "1.0";
        } else if (r.Source != "---") {
            vers = "2.1";
        } else {
            vers = "provided";
            guess = "???";
        }
    } else if (!r.eventOriented && vers != "7.0") {
        if (vers == "5.01") {
            guess = "5.1";
        } else if (vers == "4+") {
            guess = "4.0";
        } else if (vers == "provided") {
            guess = r.Source == "Legacy" ? "5.5" : "???";
        } else if (vers < "4.0") {
            guess = "???";
        } else if (vers.starts_with("GEDCOM ")) {
            vers.erase(0, 7);
        } else if (vers == "5.5" &&
                   (r.newTags || r.CHAR == "UTF-8" ||
                    (r.Source == "PAF" && r.SourceVers >= "5" && r.SourceVers <= "9"))) {
            guess = "5.5.1";
        }
        if (guess == "???") guess = "4.0";
    }
    r.Version = guess.empty() ? vers : guess;

    if (r.embedded) r.Type = "Embedded " + r.Type;
    if (r.eventOriented) r.Type = "Event " + r.Type;
    if (r.extendedLocations) r.Type += " EL";
    if (guess.empty()) {
        r.Type += " " + vers;
    } else {
        r.Type += " " + guess + " (Not " + vers + ")";
    }
    if (!scan.form.empty() && ToUpperAscii(scan.form) != "LINEAGE-LINKED")
        r.Type += " " + scan.form;
}

// The sniff of the first bytes, text without a byte-order mark read in `unmarked`.
SniffResult SniffWith(std::string_view all, std::string_view fileName, TextEncoding unmarked) {
    SniffResult r;
    r.textEncoding = unmarked;
    const std::string_view bytes = all.substr(0, kSniffBytes);
    if (bytes.empty()) {
        r.Type = "Cannot open";
        return r;
    }
    const MarkRow* mark = FindMark(bytes);
    if (mark) {
        r.textStart = mark->bytes.size();
        r.textEncoding = mark->encoding;
    }
    std::string text;
    AppendDecoded(text, bytes.substr(r.textStart), r.textEncoding);

    if (text.starts_with("0HH")) {
        r.Type = "GEDCOM";
        r.gedcom10Header = true;
    } else if (!mark && (text.starts_with(kHeadUtf16LE) || text.starts_with(kHeadUtf16BE))) {
        // UTF-16 without a mark: the header shows as "0", NUL, " ", NUL, "H", ...
        const bool bigEndian = text.starts_with(kHeadUtf16BE);
        const std::string_view spaced = bigEndian ? std::string_view("\0 ", 2) : " \0";
        r.Type = text.substr(12, 2) == spaced ? "GEDCOMsp" : "GEDCOM";
        r.BOM = bigEndian ? "No BOM (file is UTF-16, big-endian)"
                          : "No BOM (file is UTF-16, little-endian)";
        r.textEncoding = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        text.clear();
        AppendDecoded(text, bytes, r.textEncoding);
    } else {
        // Other data may come before the header only in files named .ged.
        std::size_t at = 0;
        if (UpperExtension(fileName) == ".GED") at = text.find("0 HEAD");
        if (at == std::string::npos) return r;
        if (at > 0) {
            text.erase(0, at);
            r.embedded = true;
        }
        if (text.starts_with("0 HEAD\r") || text.starts_with("0 HEAD\n")) {
            r.Type = "GEDCOM";
        } else if (text.starts_with("0 HEAD ")) {
            r.Type = "GEDCOMsp";
        } else if (text.starts_with("0 HEADER")) {
            r.Type = "FTW TEXT";
        } else {
            return r;
        }
    }
    if (mark) r.BOM = DescribeMark(*mark);

    HeaderScan scan;
    ScanHeader(text, r, scan);
    ComposeVersion(r, scan);
    return r;
}

} // namespace

SniffResult SniffGedcomBytes(std::string_view all, std::string_view fileName) {
    SniffResult r = SniffWith(all, fileName, TextEncoding::Windows1252);
    // A GEDCOM 7.0 file without a mark is UTF-8: its header is read again as such.
    if (r.IsGedcom7() && r.BOM == "---" && !IsAscii(all.substr(0, kSniffBytes)))
        r = SniffWith(all, fileName, TextEncoding::Utf8);
    return r;
}

SniffResult SniffGedcomFile(const std::string& path) {
    if (IsGedzipPath(path)) {
        const GedzipContents archive = ReadGedzip(path, kSniffBytes);
        return SniffGedcomBytes(archive.problem.empty() ? archive.gedcom : std::string(),
                                kGedzipDataset);
    }
    std::string bytes(kSniffBytes, '\0');
    std::size_t got = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(bytes.data(), 1, bytes.size(), f);
        if (std::ferror(f)) got = 0;
        std::fclose(f);
    }
    bytes.resize(got);
    return SniffGedcomBytes(bytes, path);
}

namespace {

constexpr std::size_t kPieceBytes = std::size_t{16} << 20;

// The end of the piece that starts at `from`: kPieceBytes on, moved back to the start of a
// UTF-8 sequence so that no piece splits one.
std::size_t PieceEnd(std::string_view text, std::size_t from) {
    std::size_t end = std::min(text.size(), from + kPieceBytes);
    for (int back = 0; end < text.size() && end > from && back < 3 &&
                       (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
         ++back)
        --end;
    return end;
}

// Whether every piece of the text is ASCII, or well-formed UTF-8.
bool EachPiece(std::string_view text, bool (*check)(std::string_view),
               const BetweenPieces& between) {
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = PieceEnd(text, from);
        if (!check(text.substr(from, end - from))) return false;
        from = end;
        if (between && from < text.size()) between();
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, const BetweenPieces& between) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::size_t have = 0;
    const std::size_t expected = ec ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1;
    ReserveWholeFile(bytes, expected);
    for (;;) {
        // The string grows a piece at a time, so that the pages of a large file are touched
        // (and zeroed) piece by piece, with the window's events between, not all at once.
        const std::size_t room = bytes.capacity() - have;
        const std::size_t want = room > 0 ? std::min(room, kPieceBytes) : kPieceBytes;
        bytes.resize(have + want);
        const std::size_t got = std::fread(bytes.data() + have, 1, want, f);
        have += got;
        if (got < want) break; // end of file or an error
        if (between) between();
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    bytes.resize(failed ? 0 : have);
    return !failed;
}

bool ReadGedcomFileBytes(const std::string& path, GedcomFileBytes& file,
                         const BetweenPieces& between) {
    if (!IsGedzipPath(path)) {
        file.sniffName = path;
        if (!ReadWholeFile(path, file.bytes, between)) return false;
        file.size = static_cast<std::int64_t>(file.bytes.size());
        return true;
    }
    file.sniffName = kGedzipDataset;
    GedzipContents archive = ReadGedzip(path, 0, between);
    if (!archive.problem.empty()) {
        file.why = ": " + archive.problem;
        return false;
    }
    file.bytes = std::move(archive.gedcom);
    file.media = std::move(archive.media);
    file.size = FileSize(path);
    return true;
}

std::string DecodeGedcomText(std::string bytes, const SniffResult& sniff) {
    bytes.erase(0, DecodeGedcomTextInPlace(bytes, sniff));
    return bytes;
}

std::size_t DecodeGedcomTextInPlace(std::string& bytes, const SniffResult& sniff,
                                    const BetweenPieces& between, bool* asWritten) {
    const std::size_t start = std::min(sniff.textStart, bytes.size());
    const std::string_view body = std::string_view(bytes).substr(start);
    const bool asIs =
        sniff.textEncoding == TextEncoding::Windows1252 ? EachPiece(body, IsAscii, between)
        : sniff.textEncoding == TextEncoding::Utf8      ? EachPiece(body, IsValidUtf8, between)
                                                        : false;
    if (asWritten) *asWritten = asIs;
    if (asIs) return start;
    std::string text;
    ReserveWholeFile(text, body.size() + body.size() / 8);
    AppendDecoded(text, body, sniff.textEncoding);
    bytes = std::move(text);
    return 0;
}

std::string_view FileTypeMessage(const SniffResult& sniff) {
    if (sniff.IsGedcom10()) return "~MGED1";
    if (sniff.IsGedcom20()) return "~MGED20";
    if (!sniff.IsFtwText()) {
        if (sniff.Type.find("GEDCOM EL") != std::string::npos) return "~MGEDEL";
        // GEDCOM 7.0 is read by its own grammar.
        if (sniff.Version != "5.5" && sniff.Version != "5.5.1" && !sniff.IsGedcom7())
            return "~MGEDVER";
        return {};
    }
    return "~MFTWTEXT";
}

CharacterSetChoice ChooseCharacterSet(const SniffResult& sniff) {
    if (sniff.IsGedcom7())
        return {DecodingMode::None,
                sniff.textEncoding == TextEncoding::Utf8 ? std::string_view() : "~M7UTF8"};
    const bool mark = sniff.HasMark();
    const std::string& charSet = sniff.CHAR;
    if (charSet == "ANSEL") return {DecodingMode::Ansel, mark ? "~MCHAR1" : ""};
    if (charSet == "UTF-8") {
        if (sniff.BOM == "EF BB BF (UTF-8)") return {};
        return {DecodingMode::Utf8WithoutMark, mark ? "~MCHAR3" : "~MCHAR2"};
    }
    if (charSet == "UNICODE") {
        if (mark) return {};
        return {DecodingMode::UnicodeWithoutMark, "~MCHAR4"};
    }
    if (charSet == "---" || charSet.empty()) {
        if (sniff.IsGedcom10()) return {};
        if (mark) return {DecodingMode::None, "~MCHAR6"};
        return {DecodingMode::Ansel, "~MCHAR7"};
    }
    if (mark) return {DecodingMode::None, "~MCHAR5"};
    return {};
}

} // namespace kinlet
