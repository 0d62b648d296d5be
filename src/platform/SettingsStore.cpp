// The settings store: typed values in sections, the organize-file text layout with its reading
// rules (UTF-16LE, UTF-8 or Windows-1252 input; quotes, comments and "#" lines), atomic saves
// through a temporary file, and where the per-user settings file lives.
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "core/TextEncoding.h"
#include "core/Utils.h"

namespace kinlet {

namespace {

// ---- Names ----

// Names match trimmed and without regard to letter case.
std::string FoldName(std::string_view name) {
    // Trims, then lowers only ASCII A to Z; bytes of UTF-8 letters stay as they are, so " Width "
    // folds to "width", but non-ASCII letters match only in the same case. This must agree with
    // SameName: sections are found with SameName and entries through the folded key in lookup.
    name = TrimSpaces(name);
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return folded;
}

// Compares under the same rule as FoldName without building strings; used for the linear search
// over section names.
bool SameName(std::string_view a, std::string_view b) {
    a = TrimSpaces(a);
    b = TrimSpaces(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// ---- Decoding ----

std::string DecodeSettingsText(std::string_view bytes) {
    std::string out;
    // A zero second byte chooses UTF-16LE, as when an ASCII first character is stored as two
    // bytes: "[" arrives as 5B 00.
    if (bytes.size() >= 2 && bytes[1] == '\0') {
        // An odd last byte is left out, not read as U+FFFD, so that it does not join the last
        // value and get written back with it.
        const std::string_view units = bytes.substr(0, bytes.size() - bytes.size() % 2);
        out.reserve(units.size());
        AppendUtf16(out, units, false);
    } else if (IsValidUtf8(bytes)) {
        // A UTF-8 byte-order mark is not part of the first line.
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        out.assign(bytes);
    } else {
        // A first guess at the decoded size; the string still grows as needed.
        out.reserve(bytes.size() + bytes.size() / 4);
        AppendWindows1252(out, bytes);
    }
    return out;
}

// ---- Typing ----

std::string FormatFloat(double value) {
    // to_chars without a format gives the shortest text that reads back as the same double: 0.1
    // gives "0.1", 1e21 gives "1e+21".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// from_chars rejects a leading "+" or space, and an out-of-range value such as
// "99999999999999999999" fails here, so TypeOfText then tries it as a float.
std::optional<std::int64_t> ParseDecimalInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // Only the integer's own decimal form: no leading zeros, no "-0".
    if (std::to_string(value) != text) return std::nullopt;
    return value;
}

// Leading zeros are allowed here, but more than 16 digits are refused even when the value fits.
// The unsigned result is cast to int64, so "FFFFFFFFFFFFFFFF" reads as -1.
std::optional<std::int64_t> ParseHexInteger(std::string_view digits) {
    if (digits.empty() || digits.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// Only text is folded, so word must be given in upper case; "true", "True" and "TRUE" all match
// "TRUE".
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != word[i]) return false;
    }
    return true;
}

// A value's text cannot hold a line end in this layout: each becomes a space, so that no text
// can start a line (or a section) of its own.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

} // namespace

// ---- Typed values ----

SettingsStore::Value SettingsStore::TypeOfText(std::string_view text) {
    // Tried in order: Boolean, decimal integer, "0x" hex, "$" hex, float, then text. The "0x"
    // prefix is case-sensitive: "0X10" ends as a string. "" fails every test and stays an empty
    // string.
    if (EqualsIgnoringCase(text, "TRUE")) return true;
    if (EqualsIgnoringCase(text, "FALSE")) return false;
    if (auto n = ParseDecimalInteger(text)) return *n;
    if (text.starts_with("0x"))
        if (auto n = ParseHexInteger(text.substr(2))) return *n;
    if (text.starts_with("$"))
        if (auto n = ParseHexInteger(text.substr(1))) return *n;
    // A float is kept only when its shortest form is exactly the text, so "1.5" is a double while
    // "1.50" and "2.0" stay strings. "inf" and "nan" pass the round trip but are refused by
    // isfinite.
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
        std::isfinite(number) && FormatFloat(number) == text)
        return number;
    return std::string(text);
}

// SectionForWriting only adds a name no section matches, so at most one section can match here.
SettingsStore::Section* SettingsStore::FindSection(std::string_view section) {
    for (Section& s : sections_)
        if (SameName(s.name, section)) return &s;
    return nullptr;
}

const SettingsStore::Section* SettingsStore::FindSection(std::string_view section) const {
    for (const Section& s : sections_)
        if (SameName(s.name, section)) return &s;
    return nullptr;
}

const SettingsStore::Entry* SettingsStore::FindEntry(std::string_view section,
                                                     std::string_view name) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    auto it = s->lookup.find(FoldName(name));
    return it == s->lookup.end() ? nullptr : &s->entries[it->second];
}

// The name is stored as given, untrimmed. emplace_back can move the vector's storage, which
// invalidates Section pointers and references taken before.
SettingsStore::Section& SettingsStore::SectionForWriting(std::string_view section) {
    if (Section* s = FindSection(section)) return *s;
    Section& added = sections_.emplace_back();
    added.name = section;
    return added;
}

void SettingsStore::Put(std::string_view section, std::string_view name, Value value,
                        std::string text) {
    Section& s = SectionForWriting(section);
    // The index offered is entries.size() before the push, which is the new entry's index once it
    // is pushed.
    auto [it, inserted] = s.lookup.try_emplace(FoldName(name), s.entries.size());
    if (inserted) {
        s.entries.push_back({std::string(name), std::move(value), std::move(text)});
    } else {
        Entry& entry = s.entries[it->second];
        entry.value = std::move(value);
        entry.text = std::move(text);
    }
}

// An integer 0, a double or a string answers the fallback, not false: a stored 0 read with
// fallback true reads true.
bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool fallback) const {
    const Value* value = Find(section, name);
    if (!value) return fallback;
    if (const bool* b = std::get_if<bool>(value)) return *b;
    if (const std::int64_t* n = std::get_if<std::int64_t>(value); n && *n != 0) return true;
    return fallback;
}

// Hex values are integers too; a double such as 1.5 or any text answers the fallback.
std::int64_t SettingsStore::ReadInteger(std::string_view section, std::string_view name,
                                        std::int64_t fallback) const {
    const Value* value = Find(section, name);
    if (const std::int64_t* n = value ? std::get_if<std::int64_t>(value) : nullptr) return *n;
    return fallback;
}

// Integers widen to double; Booleans and strings answer the fallback.
double SettingsStore::ReadFloat(std::string_view section, std::string_view name,
                                double fallback) const {
    const Value* value = Find(section, name);
    if (!value) return fallback;
    if (const double* d = std::get_if<double>(value)) return *d;
    if (const std::int64_t* n = std::get_if<std::int64_t>(value)) return static_cast<double>(*n);
    return fallback;
}

// Answers the stored text, not the typed value, so "0x1F" reads back as "0x1F", not "31".
std::string SettingsStore::ReadString(std::string_view section, std::string_view name,
                                      std::string_view fallback) const {
    const Entry* entry = FindEntry(section, name);
    return entry ? entry->text : std::string(fallback);
}

// True also for a value with empty text, as from a "Name=" line.
bool SettingsStore::HasValue(std::string_view section, std::string_view name) const {
    return FindEntry(section, name) != nullptr;
}

const SettingsStore::Value* SettingsStore::Find(std::string_view section,
                                                std::string_view name) const {
    const Entry* entry = FindEntry(section, name);
    return entry ? &entry->value : nullptr;
}

void SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value) {
    Put(section, name, value, value ? "True" : "False");
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view name,
                                 std::int64_t value) {
    // to_string's form passes ParseDecimalInteger's round-trip check, so the value reloads as the
    // same integer.
    Put(section, name, value, std::to_string(value));
}

void SettingsStore::WriteFloat(std::string_view section, std::string_view name, double value) {
    // An integral value such as 2.0 is written "2" and reloads as integer 2, which ReadFloat still
    // answers as 2.0. Infinity is written "inf" and reloads as a string, so ReadFloat then answers
    // the fallback.
    Put(section, name, value, FormatFloat(value));
}

void SettingsStore::WriteString(std::string_view section, std::string_view name,
                                std::string_view value) {
    // Stored as a string even when the text looks like a number; after a save and reload, "12" is
    // typed as integer 12.
    Put(section, name, std::string(value), std::string(value));
}

void SettingsStore::DeleteSection(std::string_view section) {
    std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
}

void SettingsStore::DeleteValue(std::string_view section, std::string_view name) {
    Section* s = FindSection(section);
    if (!s) return;
    auto it = s->lookup.find(FoldName(name));
    if (it == s->lookup.end()) return;
    // Erasing shifts every later entry down by one, so the whole lookup is rebuilt from the
    // remaining names.
    s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    s->lookup.clear();
    for (std::size_t i = 0; i < s->entries.size(); ++i)
        s->lookup.emplace(FoldName(s->entries[i].name), i);
}

void SettingsStore::Clear() {
    sections_.clear();
}

// ---- Text layout ----

void SettingsStore::Parse(std::string_view bytes) {
    Clear();
    const std::string text = DecodeSettingsText(bytes);
    std::string_view rest = text;
    std::string current; // the section value lines go to; lines before any section go to ""
    int lineNumber = 0;
    // Lines end at CR, LF or CR LF; a lone CR ends a line too, and CR LF counts as one line.
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        ++lineNumber;
        // Skipped lines still count toward lineNumber. A line of spaces is not empty and is kept
        // as a "#" entry.
        if (line.empty() || line.front() == ';') continue;

        // The name is what follows "[" up to the first ";" (quotes are not considered), less
        // trailing spaces and one "]": "[Main] ; note" gives "Main", and "[Main" gives "Main" too.
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            name = name.substr(0, name.find(';'));
            while (!name.empty() && name.back() == ' ')
                name.remove_suffix(1);
            if (!name.empty() && name.back() == ']') name.remove_suffix(1);
            current = name;
            // Creating the section here keeps an empty section for Serialize. A repeated header
            // reuses the first section, where later values replace earlier ones of the same name.
            SectionForWriting(current);
            continue;
        }

        // Quotes switch quoting on and off and stay in the text; outside them a ";" starts a
        // comment and the first "=" divides name from value.
        bool quoted = false;
        std::size_t equals = std::string_view::npos;
        std::size_t stop = line.size();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == ';') {
                stop = i;
                break;
            } else if (!quoted && c == '=' && equals == std::string_view::npos) {
                equals = i;
            }
        }
        // A line without "=" is kept under the name "#" plus its line number, untyped; Serialize
        // writes it as "#7=junk", which reloads as a value named "#7".
        if (equals == std::string_view::npos) {
            const std::string_view whole = line.substr(0, stop);
            Put(current, "#" + std::to_string(lineNumber), std::string(whole), std::string(whole));
        } else {
            // Neither part is trimmed: "Width = 5 ; px" gives the name "Width " (matched trimmed)
            // and the value text " 5 ", which TypeOfText leaves a string, so ReadInteger answers
            // the fallback. Quotes stay in the value text.
            const std::string_view value = line.substr(equals + 1, stop - equals - 1);
            Put(current, line.substr(0, equals), TypeOfText(value), std::string(value));
        }
    }
}

std::string SettingsStore::Serialize(const std::vector<std::string>& comments) const {
    std::string out;
    // A comment that does not start with ";" reads back on the next Parse as a value line.
    for (const std::string& comment : comments) {
        out += OneLine(comment);
        out += "\r\n";
    }
    for (const Section& section : sections_) {
        // Every section is written, even an empty one. The "" section of lines read before any
        // header is written as "[]", which Parse reads back as "".
        out += "\r\n[";
        out += OneLine(section.name);
        out += "]\r\n";
        for (const Entry& entry : section.entries) {
            out += OneLine(entry.name);
            out += '=';
            out += OneLine(entry.text);
            out += "\r\n";
        }
    }
    return out;
}

// ---- Files ----

bool SettingsStore::LoadFile(const std::string& path, std::string* error) {
    struct stat info {};
    // When stat fails for another reason, info stays zeroed and the open below reports the error.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        Clear();
        return true;
    }
    // Checked before opening, so a directory fails with the EISDIR reason.
    if (S_ISDIR(info.st_mode)) {
        if (error) *error = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    // The whole file is read into memory; an empty file parses to an empty store.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "The file could not be read.";
        return false;
    }
    Parse(bytes.str());
    return true;
}

bool SettingsStore::SaveFile(const std::string& path, const std::vector<std::string>& comments,
                             std::string* error) const {
    return WriteFileAtomically(path, Serialize(comments), error);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](int code) {
        if (error) *error = std::strerror(code);
        return false;
    };
    const std::size_t slash = path.find_last_of('/');
    // folder keeps its trailing "/"; without a slash the temporary name is relative, like path.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path ending in "/" names no file.
    if (name.empty()) return fail(EISDIR);

    // A fresh name beside the target, created exclusively (the umask applies as for any file).
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary name is hidden, such as ".settings.ini.123456789.tmp". O_EXCL never opens
        // an existing file; a name clash tries again, up to 100 times, and any other error stops
        // at once.
        temporary = folder + "." + name + "." + std::to_string(random() % 1000000000) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);

    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(code);
    };
    // An existing file keeps its permissions.
    struct stat existing {};
    // The mode bits of an existing regular file are copied; a failing fchmod does not stop the
    // save.
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
    std::size_t written = 0;
    // Partial writes continue from where they stopped and EINTR retries: 10000 bytes may go as
    // 8192 plus 1808.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename, so the old file is replaced only by complete
    // content.
    if (::fsync(fd) != 0) return abandon(errno);
    // close can report a delayed write error; abandon is not used since fd is already closed.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    // On POSIX, rename within one folder replaces the target in one step, so readers see either
    // the old or the new file whole.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    return true;
}

std::string UserSettingsFolder() {
    auto withSlash = [](std::string folder) {
        if (folder.empty() || folder.back() != '/') folder += '/';
        return folder;
    };
    // Any non-empty value is taken, even a relative one.
    if (const char* dir = std::getenv("KINLET_CONFIG_DIR"); dir && *dir) return withSlash(dir);
    // Only an absolute XDG_CONFIG_HOME is used; a relative one falls through to the home folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return withSlash(xdg) + "kinlet/";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    // With neither HOME nor a passwd entry, home is "" and the folder is "/.config/kinlet/".
    return withSlash(home) + ".config/kinlet/";
}

std::string UserSettingsPath() {
    return UserSettingsFolder() + "settings.ini";
}

} // namespace kinlet
