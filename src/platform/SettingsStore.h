// A store of named values in named sections, read from and written to the organize-file text
// layout. It holds organize files, language files and the per-user settings alike. Section
// and value names match without regard to letter case and surrounding spaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kinlet {

class SettingsStore {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    // A value keeps the text it was read or written as, beside the type that text gives it,
    // so that every text reads back exactly as it stood in the file.
    struct Entry {
        std::string name;
        Value value;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        // Folded name (trimmed, ASCII lower case) to the index of its entry.
        std::unordered_map<std::string, std::size_t> lookup;
    };

    // Values with a default for missing names. ReadBool accepts a Boolean or a non-zero
    // integer; ReadString answers the value's text as it was read or written ("True",
    // "False" and decimal digits for values written as Booleans and integers).
    bool ReadBool(std::string_view section, std::string_view name, bool fallback) const;
    std::int64_t ReadInteger(std::string_view section, std::string_view name,
                             std::int64_t fallback) const;
    double ReadFloat(std::string_view section, std::string_view name, double fallback) const;
    std::string ReadString(std::string_view section, std::string_view name,
                           std::string_view fallback) const;
    bool HasValue(std::string_view section, std::string_view name) const;
    const Value* Find(std::string_view section, std::string_view name) const;

    // Writing into a missing section appends the section at the end.
    void WriteBool(std::string_view section, std::string_view name, bool value);
    void WriteInteger(std::string_view section, std::string_view name, std::int64_t value);
    void WriteFloat(std::string_view section, std::string_view name, double value);
    void WriteString(std::string_view section, std::string_view name, std::string_view value);

    void DeleteSection(std::string_view section);
    void DeleteValue(std::string_view section, std::string_view name);
    void Clear();

    const std::vector<Section>& Sections() const { return sections_; }

    // Reads the text layout from raw bytes (UTF-16LE when the second byte is 0, else UTF-8
    // when valid, else Windows-1252), replacing the content.
    void Parse(std::string_view bytes);
    // The text layout as UTF-8 with CR LF line ends, after the given comment lines
    // (each written as is, without its line end).
    std::string Serialize(const std::vector<std::string>& comments = {}) const;

    // Load replaces the content with the file's; a missing file loads empty and answers true.
    [[nodiscard]] bool LoadFile(const std::string& path, std::string* error = nullptr);
    // Written to a temporary file in the target folder and renamed into place.
    [[nodiscard]] bool SaveFile(const std::string& path,
                                const std::vector<std::string>& comments = {},
                                std::string* error = nullptr) const;

    // The type a value read from a file takes from its text.
    static Value TypeOfText(std::string_view text);

private:
    Section* FindSection(std::string_view section);
    const Section* FindSection(std::string_view section) const;
    const Entry* FindEntry(std::string_view section, std::string_view name) const;
    Section& SectionForWriting(std::string_view section);
    void Put(std::string_view section, std::string_view name, Value value, std::string text);

    std::vector<Section> sections_;
};

// Writes bytes to path through a temporary file in the same folder and a rename, so a failure
// leaves the old file as it was. On failure answers false with the reason in error.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                                       std::string* error);

// The folder of the per-user settings: $KINLET_CONFIG_DIR, else $XDG_CONFIG_HOME/kinlet,
// else ~/.config/kinlet; ends in "/".
std::string UserSettingsFolder();
std::string UserSettingsPath();

} // namespace kinlet
