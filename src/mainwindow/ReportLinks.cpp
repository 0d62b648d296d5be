// Classifying report links and opening the ones that lead out of the report.
#include "mainwindow/ReportLinks.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/Host.h"
#include "core/Utils.h"
#include "export/LinkTargets.h"
#include "output/Output.h"
#include "output/ReportData.h"
#include "platform/Document.h"

namespace kinlet {

namespace {

namespace fs = std::filesystem;

// One row of kOpenFailures: a failure code and the warning OpenFailureMessage returns for it.
struct FailureRow {
    int code;
    std::string_view message;
};

// Why a file could not be opened, by code.
constexpr FailureRow kOpenFailures[] = {
    {0, "The operating system is out of memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied access to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred."},
    {27, "The filename association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not be completed because other DDE transactions were being "
         "processed."},
    {31, "There is no application associated with the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};
// Returned for any code the table lacks; the four constants after it are the codes this file
// itself produces or reports.
constexpr std::string_view kUnknownFailure = "Could not open file. Reason unknown.";
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoApplication = 31;

// Strips spaces and control characters from both ends, so a link item padded with blanks or line
// breaks still classifies; an all-blank text ends empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// The first ".log" (or else the first ".ged") stands at the end: a log or GEDCOM file, which
// the text viewer shows.
bool IsTextViewerFile(std::string_view text) {
    // Lower-cased first, so "Tree.GED" matches; "a.log" answers true, "a.log.txt" false, and
    // "a.ged" true once no ".log" is found at all.
    const std::string lower = ToLower(text);
    for (std::string_view ending : {".log", ".ged"}) {
        const std::size_t at = lower.find(ending);
        if (at != std::string::npos) return at + ending.size() == lower.size();
    }
    return false;
}

bool HasScheme(std::string_view text, std::string_view scheme) {
    return text.size() > scheme.size() && text[scheme.size()] == ':' &&
           ToLower(text.substr(0, scheme.size())) == scheme;
}

// The local path a file link names: a file: URL's path, or the text itself.
std::string LocalPath(std::string_view text) {
    if (HasScheme(text, "file")) {
        text.remove_prefix(5);
        if (text.starts_with("//")) text.remove_prefix(2);
        if (text.starts_with("localhost/")) text.remove_prefix(9);
    }
    return std::string(text);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// A relative path is looked for in each folder in turn; the first where it exists wins, else
// it stays relative to the first folder.
fs::path Resolve(const std::string& path, const std::vector<std::string>& folders) {
    const fs::path given(path);
    // Absolute paths and calls with no folders skip the search; the fallback keeps a missing file
    // under the first folder, so its failure is judged there.
    if (given.is_absolute() || folders.empty()) return given;
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / given;
        if (Exists(candidate)) return candidate;
    }
    return fs::path(folders.front()) / given;
}

// A program, or a desktop launcher that starts one.
bool IsProgram(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    // A launcher counts as a program whatever its permission bits, so it is refused even when it
    // is not executable.
    if (ToLower(path.extension().string()) == ".desktop") return true;
    return ::access(path.c_str(), X_OK) == 0;
}

LinkAction LocalFileAction(const fs::path& path, LinkActionKind kind) {
    LinkAction action;
    action.target = path.string();
    std::error_code error;
    // Checks run in this order: missing, then program, then unreadable. A missing file is
    // not-found when its folder exists or none is named, path-not-found when the folder is missing
    // too.
    if (!fs::exists(path, error)) {
        action.kind = LinkActionKind::Failed;
        const fs::path folder = path.parent_path();
        action.failure =
            folder.empty() || fs::is_directory(folder, error) ? kFileNotFound : kPathNotFound;
        return action;
    }
    if (IsProgram(path)) {
        action.kind = LinkActionKind::Refused;
        return action;
    }
    // Only an existing, readable file that is not a program gets the kind the caller asked for.
    if (::access(path.c_str(), R_OK) != 0) {
        action.kind = LinkActionKind::Failed;
        action.failure = kAccessDenied;
        return action;
    }
    action.kind = kind;
    return action;
}

LinkAction FileLinkAction(std::string_view text, const std::vector<std::string>& folders) {
    text = Trimmed(text);
    // A blank link yields None, so the click does nothing.
    if (text.empty()) return {};
    const std::string address = FileLinkTarget(text);
    // When FileLinkTarget gives nothing, the trimmed text is refused and shown as it stands in the
    // warning.
    if (address.empty()) return {LinkActionKind::Refused, std::string(text), {}, 0};
    // Only these web schemes are handed on as addresses; an address in any other scheme falls
    // through to the local-file checks below and opens only if such a file exists.
    for (std::string_view scheme : {"http", "https", "ftp"})
        if (HasScheme(address, scheme)) return {LinkActionKind::OpenAddress, address, {}, 0};
    if (HasScheme(address, "mailto")) return {LinkActionKind::EMail, address, {}, 0};
    // The local path comes from the trimmed text itself, not from the address FileLinkTarget
    // produced; the text-viewer choice also looks at the text.
    const fs::path path = Resolve(LocalPath(text), folders);
    return LocalFileAction(path, IsTextViewerFile(text) ? LinkActionKind::TextViewer
                                                        : LinkActionKind::OpenFile);
}

} // namespace

LinkAction LinkActionOf(const ReportData& report, const StyleSheet& styles, int style,
                        std::string_view text, std::int32_t tag,
                        const std::vector<std::string>& folders) {
    // Only Internal leaves the switch; every other kind answers directly.
    switch (LinkKindOfStyle(styles, style)) {
    case LinkKind::None:
        return {};
    case LinkKind::EMail:
        // The mail target is built from the trimmed item text.
        return {LinkActionKind::EMail, EMailLinkTarget(Trimmed(text)), {}, 0};
    case LinkKind::File:
        return FileLinkAction(text, folders);
    case LinkKind::Internal:
        break;
    }
    const TLocJump* entry = LocJumpOfTag(report, tag);
    // A tag with no jump entry, or an entry without a target section, is not a link.
    if (!entry || entry->JumpID.empty()) return {};
    // The entry's LocID becomes from, the section the jump is recorded as leaving.
    return {LinkActionKind::Jump, entry->JumpID, entry->LocID, 0};
}

std::string OpenFailureMessage(int code) {
    // A linear search of the table; any unlisted code, negative ones included, gets the generic
    // message.
    for (const FailureRow& row : kOpenFailures)
        if (row.code == code) return std::string(row.message);
    return std::string(kUnknownFailure);
}

void OpenOutsideLink(Host& host, const LinkAction& action) {
    switch (action.kind) {
    case LinkActionKind::TextViewer:
        // A viewer or system handler that fails is reported with the no-associated-application
        // warning, whatever the actual cause.
        if (!host.OpenInTextViewer(action.target))
            host.ShowMessageDialog("Warning", OpenFailureMessage(kNoApplication));
        break;
    case LinkActionKind::OpenFile:
    case LinkActionKind::OpenAddress:
        if (!host.OpenExternal(action.target))
            host.ShowMessageDialog("Warning", OpenFailureMessage(kNoApplication));
        break;
    case LinkActionKind::EMail:
        if (!host.OpenExternal(action.target))
            host.ShowMessageDialog("Warning", "Cannot find program to send e-mail.");
        break;
    case LinkActionKind::Refused:
        host.ShowMessageDialog("Warning", "Kinlet opens web and mail addresses and files, never "
                                          "programs, so this link was not opened:\r\n\r\n" +
                                              action.target);
        break;
    case LinkActionKind::Failed:
        host.ShowMessageDialog("Warning", OpenFailureMessage(action.failure));
        break;
    case LinkActionKind::None:
    case LinkActionKind::Jump:
        break;
    }
}

} // namespace kinlet
