// Reading mimeapps.list, mimeinfo.cache and desktop entries.
#include "platform/DesktopEntries.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace kinlet {

namespace {

namespace fs = std::filesystem;

// Splits at every separator and drops empty pieces, so "a::b:" gives "a" and "b". Empty text gives
// an empty list, which is how an unset variable or a missing key ends up adding nothing.
std::vector<std::string> SplitList(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty()) parts.emplace_back(part);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// An unset variable and one set to the empty string both come back empty, so callers treat them
// alike and fall back to their defaults.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A file that cannot be opened reads as empty text, on which IniValue finds no key, so a missing
// list or cache is simply skipped. Binary mode keeps the bytes as stored, which is why TrimLine
// strips a trailing '\r'.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strips spaces at both ends but carriage returns only at the end; tabs are left in place.
std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

// The value of key in section of an ini-style file; empty when missing.
std::string IniValue(std::string_view text, std::string_view section, std::string_view key) {
    // inSection follows the latest header line, so lines before any header or under other headers
    // are passed over. A section that appears twice is searched in both places, and the first
    // matching key in file order wins.
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimLine(text.substr(0, end));
        // With no newline left, the whole rest is consumed, so the loop ends after the last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('[')) {
            // The trimmed header must match exactly, case included: section "MIME Cache" matches
            // only "[MIME Cache]".
            inSection = line == "[" + std::string(section) + "]";
            continue;
        }
        if (!inSection) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // Both sides are trimmed, so "text/plain = a.desktop" matches key "text/plain". The split
        // is at the first '=', so the value may itself hold '='.
        if (TrimLine(line.substr(0, equals)) == key)
            return std::string(TrimLine(line.substr(equals + 1)));
    }
    return {};
}

// The linear search keeps an id at the first place it was found, so the precedence set by earlier
// lists survives later duplicates.
void AddUnique(std::vector<std::string>& list, const std::string& item) {
    for (const std::string& existing : list)
        if (existing == item) return;
    list.push_back(item);
}

// The mimeapps.list files in order of precedence: per folder, the desktops' own lists first.
std::vector<fs::path> MimeAppsLists(const XdgFolders& folders) {
    // For config folders ~/.config and /etc/xdg and the desktop "gnome", the order is
    // ~/.config/gnome-mimeapps.list, ~/.config/mimeapps.list, /etc/xdg/gnome-mimeapps.list,
    // /etc/xdg/mimeapps.list, then the same pattern under each data folder's applications.
    std::vector<fs::path> lists;
    auto addFolder = [&](const fs::path& folder) {
        for (const std::string& desktop : folders.desktops)
            lists.push_back(folder / (desktop + "-mimeapps.list"));
        lists.push_back(folder / "mimeapps.list");
    };
    for (const std::string& folder : folders.config)
        addFolder(folder);
    for (const std::string& folder : folders.data)
        addFolder(fs::path(folder) / "applications");
    return lists;
}

// The Exec line split into arguments: spaces separate, double quotes group, and inside quotes
// a backslash escapes ", `, $ and \.
std::vector<std::string> SplitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    // Kept apart from current so that a quoted "" still yields an empty argument while a run of
    // spaces yields none.
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == '"') {
            // A quote may open mid-word: a"b c"d gives the single argument "ab cd".
            quoted = inArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unterminated quote runs to the end of the line, and what it collected still becomes the
    // last argument.
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

// Replaces the field codes of one argument; sets usedFile when it stood for the file. An
// argument that is only a dropped field code (%i, %c, %k ...) gives nothing.
std::optional<std::string> ExpandArgument(std::string_view argument, std::string_view file,
                                          bool& usedFile) {
    // Only an argument that is exactly one of these codes stands for the file. In "--file=%f" the
    // %f is dropped below, and DesktopEntryCommand then appends the file as its own argument.
    if (argument == "%f" || argument == "%F" || argument == "%u" || argument == "%U") {
        usedFile = true;
        return std::string(file);
    }
    std::string expanded;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // A '%' at the very end has no code after it and is copied as is.
        if (argument[i] != '%' || i + 1 >= argument.size()) {
            expanded += argument[i];
            continue;
        }
        const char code = argument[++i];
        // "%%" gives one '%'; any other code is dropped together with its letter, so "--icon%i"
        // becomes "--icon".
        if (code == '%') expanded += '%';
        // Every other field code is dropped.
    }
    // Only an argument made wholly of dropped codes, such as "%i", vanishes. An empty argument
    // from "" is kept as an empty string, and "%%" survives as "%".
    if (expanded.empty() && !argument.empty()) return std::nullopt;
    return expanded;
}

} // namespace

// Each list holds the user's folder first, then the system folders. Without HOME and without
// XDG_CONFIG_HOME or XDG_DATA_HOME, the user folder is left out. The system defaults apply only
// when the variable is unset or empty.
XdgFolders XdgFoldersFromEnvironment() {
    XdgFolders folders;
    const std::string home = Environment("HOME");
    std::string configHome = Environment("XDG_CONFIG_HOME");
    if (configHome.empty() && !home.empty()) configHome = home + "/.config";
    if (!configHome.empty()) folders.config.push_back(configHome);
    std::string configDirs = Environment("XDG_CONFIG_DIRS");
    if (configDirs.empty()) configDirs = "/etc/xdg";
    for (std::string& folder : SplitList(configDirs, ':'))
        folders.config.push_back(folder);

    std::string dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.empty() && !home.empty()) dataHome = home + "/.local/share";
    if (!dataHome.empty()) folders.data.push_back(dataHome);
    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    for (std::string& folder : SplitList(dataDirs, ':'))
        folders.data.push_back(folder);

    // "GNOME:Unity" yields "gnome" and "unity", the lower-case prefixes MimeAppsLists puts in
    // front of "-mimeapps.list". The cast to unsigned char keeps std::tolower defined for bytes
    // above 127.
    for (std::string desktop : SplitList(Environment("XDG_CURRENT_DESKTOP"), ':')) {
        for (char& c : desktop)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        folders.desktops.push_back(desktop);
    }
    return folders;
}

std::string FindDesktopEntry(const XdgFolders& folders, std::string_view desktopId) {
    // An empty id, or one holding '/', gives no path.
    if (desktopId.empty() || desktopId.find('/') != std::string_view::npos) return {};
    for (const std::string& folder : folders.data) {
        const fs::path applications = fs::path(folder) / "applications";
        // "vendor-editor.desktop" may live as vendor/editor.desktop.
        std::string nested(desktopId);
        // Each dash is replaced on its own, one at a time: "a-b-c.desktop" checks a/b-c.desktop
        // and a-b/c.desktop before a-b-c.desktop itself. Data folders are searched in order, and
        // the first match in any of them wins.
        for (std::size_t dash = 0; (dash = nested.find('-', dash)) != std::string::npos;) {
            std::string candidate = nested;
            candidate[dash] = '/';
            // The error_code overload makes a missing or unreadable path count as not found
            // instead of throwing.
            std::error_code error;
            if (fs::is_regular_file(applications / candidate, error))
                return (applications / candidate).string();
            ++dash;
        }
        std::error_code error;
        if (fs::is_regular_file(applications / std::string(desktopId), error))
            return (applications / std::string(desktopId)).string();
    }
    return {};
}

std::vector<std::string> ApplicationsFor(const XdgFolders& folders, std::string_view mimeType) {
    std::vector<std::string> found;
    const std::vector<fs::path> lists = MimeAppsLists(folders);
    // Three passes keep precedence: every list's Default Applications come before any list's Added
    // Associations, and those before every data folder's mimeinfo.cache. Each list is read once
    // per pass.
    for (const fs::path& list : lists) {
        const std::string text = ReadText(list);
        for (const std::string& id :
             SplitList(IniValue(text, "Default Applications", mimeType), ';'))
            AddUnique(found, id);
    }
    for (const fs::path& list : lists) {
        const std::string text = ReadText(list);
        for (const std::string& id : SplitList(IniValue(text, "Added Associations", mimeType), ';'))
            AddUnique(found, id);
    }
    for (const std::string& folder : folders.data) {
        const std::string text = ReadText(fs::path(folder) / "applications" / "mimeinfo.cache");
        for (const std::string& id : SplitList(IniValue(text, "MIME Cache", mimeType), ';'))
            AddUnique(found, id);
    }
    return found;
}

std::vector<std::string> DesktopEntryCommand(const std::string& entryPath, std::string_view file) {
    const std::string text = ReadText(entryPath);
    constexpr std::string_view kSection = "Desktop Entry";
    // Only the exact text "true" hides an entry. A file that cannot be read gives an empty Exec,
    // so it ends with an empty command.
    if (IniValue(text, kSection, "Hidden") == "true" ||
        IniValue(text, kSection, "Terminal") == "true")
        return {};
    const std::string exec = IniValue(text, kSection, "Exec");
    std::vector<std::string> command;
    bool usedFile = false;
    for (const std::string& argument : SplitExec(exec))
        if (std::optional<std::string> expanded = ExpandArgument(argument, file, usedFile))
            command.push_back(std::move(*expanded));
    // An empty Exec, or one made only of dropped codes, gives no command, and the file is not run
    // on its own.
    if (command.empty()) return {};
    // When no argument stood for the file, it goes last: "editor --new" becomes "editor --new"
    // followed by the file.
    if (!usedFile) command.emplace_back(file);
    return command;
}

std::vector<std::string> TextViewerCommand(const XdgFolders& folders, std::string_view file) {
    // Candidates come in precedence order. Ids with no installed entry, and entries that give no
    // command, are skipped, so the first usable one wins.
    for (const std::string& id : ApplicationsFor(folders, "text/plain")) {
        const std::string entry = FindDesktopEntry(folders, id);
        if (entry.empty()) continue;
        std::vector<std::string> command = DesktopEntryCommand(entry, file);
        if (!command.empty()) return command;
    }
    return {};
}

} // namespace kinlet
