// The choice of a help topic and the table of the pages that show the topics.
#include "mainwindow/HelpTopics.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/Model.h"
#include "report/RecordSections.h"

namespace kinlet {

namespace {

struct TopicRow {
    std::string_view key;
    std::string_view topic;
};

// One row per record type with a page section of its own.
constexpr TopicRow kRecordTypeTopics[] = {
    {"NOTE", "RefNoteDetails"},      {"OBJE", "RefObjectDetails"},
    {"PLAC", "RefPlaceDetails"},     {"REPO", "RefRepositoryDetails"},
    {"SOUR", "RefSourceDetails"},    {"HEAD", "RefFileInformation"},
    {"SUBM", "RefSubmitterDetails"}, {"SUBN", "RefSubmissionDetails"},
};

// The "~H" headings that head a part of the report other than the records of one type.
constexpr TopicRow kPartHeadingTopics[] = {
    {"~HNAME", "RefIndexNames"},
    {"~HANAME", "RefEverythingReport"},
    {"~HAPLAC", "RefEverythingReport"},
};

// The menus by number; 0 is the menu bar itself.
constexpr struct {
    int number;
    std::string_view topic;
} kMenuTopics[] = {
    {0, "RefMenuBar"},       {11, "RefFileMenu"}, {12, "RefEditMenu"},     {13, "RefSearchMenu"},
    {14, "RefNavigateMenu"}, {15, "RefViewMenu"}, {16, "RefOrganizeMenu"}, {17, "RefHelpMenu"},
};

// Every topic, in the order of the help's pages. The pages are under docs/help/.
constexpr HelpTopicPage kTopicPages[] = {
    {"UGQuickStart", "quick-start.html"},
    {"RefMainWindow", "main-window.html"},
    {"RefMenuBar", "main-window.html#menus"},
    {"RefFileMenu", "main-window.html#file-menu"},
    {"RefEditMenu", "main-window.html#edit-menu"},
    // Find is still to come; its menu's topic shows the menus.
    {"RefSearchMenu", "main-window.html#menus"},
    {"RefNavigateMenu", "main-window.html#navigate-menu"},
    {"RefViewMenu", "main-window.html#view-menu"},
    {"RefHelpMenu", "main-window.html#help-menu"},
    {"RefTopToolbar", "main-window.html#top-toolbar"},
    {"RefBottomToolbar", "main-window.html#bottom-toolbar"},
    {"RefEverythingReport", "report.html"},
    {"RefTopReport", "report.html#header"},
    {"RefTableContents", "report.html#contents"},
    {"RefPeopleFacts", "report.html#person-sections"},
    {"RefIndexNames", "report.html#name-index"},
    {"RefNoteDetails", "report.html#notes"},
    {"RefObjectDetails", "report.html#objects"},
    {"RefPlaceDetails", "report.html#places"},
    {"RefRepositoryDetails", "report.html#repositories"},
    {"RefSourceDetails", "report.html#sources"},
    {"RefCustomDetails", "report.html#custom-records"},
    {"RefFileInformation", "report.html#file-information"},
    {"RefSubmitterDetails", "report.html#submitters"},
    {"RefSubmissionDetails", "report.html#submissions"},
    {"RefBottomReport", "report.html#trailer"},
    {"RefTreeView", "navigating.html#section-tree"},
    // The organize settings are edited in organize files for now.
    {"RefOrganizeMenu", "organize-files.html"},
    {"RefOrganizeWindow", "organize-files.html"},
};

std::string_view TopicOf(std::span<const TopicRow> rows, std::string_view key) {
    const auto row = std::ranges::find(rows, key, &TopicRow::key);
    return row == rows.end() ? std::string_view() : row->topic;
}

// The record behind an "S" + n code, or none.
const TStructure0* RecordOfCode(const Model& model, std::string_view code) {
    if (code.size() < 2 || code.front() != 'S') return nullptr;
    std::size_t index = 0;
    const char* last = code.data() + code.size();
    const auto [end, error] = std::from_chars(code.data() + 1, last, index);
    if (error != std::errc() || end != last || index >= model.Structures.size()) return nullptr;
    return &model.Structures[index];
}

} // namespace

std::string_view RecordTypeHelpTopic(std::string_view recordType) {
    const std::string_view topic = TopicOf(kRecordTypeTopics, recordType);
    return topic.empty() ? "RefCustomDetails" : topic;
}

std::string_view ReportHelpTopic(const Model& model, std::string_view code) {
    if (code.empty()) return "RefEverythingReport";
    if (code == "H") return "RefTopReport";
    if (code == "T") return "RefTableContents";
    if (code == "B") return "RefBottomReport";
    // A surname may hold "!"; its group is still a part of the index.
    if (code.starts_with("N+")) return "RefIndexNames";
    if (code.starts_with("~H")) {
        const std::string_view part = TopicOf(kPartHeadingTopics, code);
        return part.empty() ? RecordTypeHelpTopic(code.substr(2)) : part;
    }
    // "HEAD!2": the record type stands before the "!" (or a U+001D that comes first).
    if (code.find('!') != std::string_view::npos)
        return RecordTypeHelpTopic(code.substr(0, code.find_first_of("!\x1d")));
    if (const TStructure0* record = RecordOfCode(model, code))
        return RecordTypeHelpTopic(RecordType(model, *record));
    return "RefPeopleFacts";
}

std::string_view PointerHelpTopic(const Model& model, HelpArea area, std::string_view reportCode) {
    switch (area) {
    case HelpArea::SectionTree:
        return "RefTreeView";
    case HelpArea::TopToolbar:
        return "RefTopToolbar";
    case HelpArea::BottomToolbar:
        return "RefBottomToolbar";
    case HelpArea::Report:
        return ReportHelpTopic(model, reportCode);
    case HelpArea::Elsewhere:
        break;
    }
    return "RefMainWindow";
}

std::string_view MenuHelpTopic(int menuNumber) {
    for (const auto& row : kMenuTopics)
        if (row.number == menuNumber) return row.topic;
    return {};
}

std::span<const HelpTopicPage> HelpTopicPages() {
    return kTopicPages;
}

std::string_view HelpPageOf(std::string_view topic) {
    const auto row = std::ranges::find(kTopicPages, topic, &HelpTopicPage::topic);
    return row == std::end(kTopicPages) ? kHelpContentsPage : row->page;
}

std::string FindHelpFolder(std::string_view chosenFolder, std::string_view executableFolder,
                           std::string_view sourceFolder) {
    if (!chosenFolder.empty()) return std::string(chosenFolder);
    if (!executableFolder.empty()) {
        const std::filesystem::path installed =
            (std::filesystem::path(executableFolder) / ".." / "share" / "kinlet" / "help")
                .lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(installed / kHelpContentsPage, error))
            return installed.string();
    }
    return std::string(sourceFolder);
}

} // namespace kinlet
