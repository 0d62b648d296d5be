// Help topics: F1's topic by pointer area and by the section at the caret, the menus' topics,
// the folder the pages are read from, and the help pages themselves: every topic leads to a
// page and anchor that exist, every link between pages finds its page and anchor, and every
// page is sound HTML.
#include "mainwindow/HelpTopics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/Model.h"
#include "support/FileBytes.h"
#include "support/HtmlCheck.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

const std::filesystem::path kHelpFolder = std::filesystem::path(KINLET_SOURCE_DIR) / "docs/help";

// Every topic name that F1, the menus and the Help commands use.
const std::vector<std::string_view> kEveryTopic = {
    "RefTreeView",          "RefTopToolbar",    "RefBottomToolbar",   "RefTopReport",
    "RefTableContents",     "RefIndexNames",    "RefBottomReport",    "RefPeopleFacts",
    "RefEverythingReport",  "RefNoteDetails",   "RefObjectDetails",   "RefPlaceDetails",
    "RefRepositoryDetails", "RefSourceDetails", "RefFileInformation", "RefSubmitterDetails",
    "RefSubmissionDetails", "RefCustomDetails", "RefMainWindow",      "RefMenuBar",
    "RefFileMenu",          "RefEditMenu",      "RefSearchMenu",      "RefNavigateMenu",
    "RefViewMenu",          "RefOrganizeMenu",  "RefHelpMenu",        "UGQuickStart",
    "RefOrganizeWindow",
};

TStructure0 Record(std::string type, int containedIn = -1) {
    TStructure0 record;
    record.SType = std::move(type);
    record.ContainingSIndex = containedIn;
    record.IsCitation = containedIn >= 0;
    return record;
}

// S0 a source, S1 a citation of it, S2 a place, S3 a note, S4 a user-defined record, S5 a
// record that was referred to but never defined.
Model RecordsModel() {
    Model model;
    model.Structures = {Record("SOUR"), Record("", 0),    Record("PLAC"),
                        Record("NOTE"), Record("_AWARD"), Record("")};
    return model;
}

struct ReportCase {
    std::string_view code;
    std::string_view topic;
};

TEST(HelpTopicsTest, ReportTopicFollowsTheSectionAtTheCaret) {
    const Model model = RecordsModel();
    const ReportCase cases[] = {
        {"", "RefEverythingReport"}, // no section at the caret
        {"H", "RefTopReport"},
        {"T", "RefTableContents"},
        {"B", "RefBottomReport"},
        {"N+Smith", "RefIndexNames"},
        {"N+O!Neill", "RefIndexNames"}, // a "!" in a surname does not make it a record
        {"~HNAME", "RefIndexNames"},    // the heading of the index, not a record type
        {"~HANAME", "RefEverythingReport"},
        {"~HAPLAC", "RefEverythingReport"},
        {"~HNOTE", "RefNoteDetails"},
        {"~HOBJE", "RefObjectDetails"},
        {"~HPLAC", "RefPlaceDetails"},
        {"~HREPO", "RefRepositoryDetails"},
        {"~HSOUR", "RefSourceDetails"},
        {"~HHEAD", "RefFileInformation"},
        {"~HSUBM", "RefSubmitterDetails"},
        {"~HSUBN", "RefSubmissionDetails"},
        {"~H_AWARD", "RefCustomDetails"},
        {"~Hzzzz", "RefCustomDetails"},
        {"HEAD!2", "RefFileInformation"}, // one file's information
        {"SOUR\x1d"
         "3!x",
         "RefSourceDetails"},              // the type ends at U+001D before the "!"
        {"NOTE!7\x1dx", "RefNoteDetails"}, // ... or at the "!"
        {"S0", "RefSourceDetails"},
        {"S1", "RefSourceDetails"}, // a citation is read as its source
        {"S2", "RefPlaceDetails"},
        {"S3", "RefNoteDetails"},
        {"S4", "RefCustomDetails"},
        {"S5", "RefCustomDetails"},
        {"S6", "RefPeopleFacts"}, // no such record
        {"S", "RefPeopleFacts"},
        {"S1x", "RefPeopleFacts"},
        {"R0", "RefPeopleFacts"},
        {"I17", "RefPeopleFacts"},
        {"~TOTREL", "RefPeopleFacts"},
        {"~TELSE", "RefPeopleFacts"},
        {"L", "RefPeopleFacts"},
        {"L+2", "RefPeopleFacts"},
    };
    for (const ReportCase& c : cases)
        EXPECT_EQ(ReportHelpTopic(model, c.code), c.topic) << "code " << c.code;
}

TEST(HelpTopicsTest, PointerAreaChoosesTheTopic) {
    const Model model = RecordsModel();
    struct Case {
        HelpArea area;
        std::string_view code;
        std::string_view topic;
    };
    const Case cases[] = {
        {HelpArea::SectionTree, "S0", "RefTreeView"},  // the caret's section counts only over
        {HelpArea::TopToolbar, "S0", "RefTopToolbar"}, // the report
        {HelpArea::BottomToolbar, "", "RefBottomToolbar"},
        {HelpArea::Elsewhere, "S0", "RefMainWindow"},
        {HelpArea::Report, "S0", "RefSourceDetails"},
        {HelpArea::Report, "", "RefEverythingReport"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointerHelpTopic(model, c.area, c.code), c.topic) << "code " << c.code;
}

TEST(HelpTopicsTest, MenusHaveTopicsByNumber) {
    const std::pair<int, std::string_view> cases[] = {
        {0, "RefMenuBar"},
        {11, "RefFileMenu"},
        {12, "RefEditMenu"},
        {13, "RefSearchMenu"},
        {14, "RefNavigateMenu"},
        {15, "RefViewMenu"},
        {16, "RefOrganizeMenu"},
        {17, "RefHelpMenu"},
        {-1, ""},
        {1, ""},
        {10, ""},
        {18, ""},
    };
    for (const auto& [number, topic] : cases)
        EXPECT_EQ(MenuHelpTopic(number), topic) << "menu " << number;
}

TEST(HelpTopicsTest, EveryTopicHasItsOwnPageAndUnknownTopicsShowTheContents) {
    const auto pages = HelpTopicPages();
    for (std::string_view topic : kEveryTopic)
        EXPECT_EQ(std::ranges::count(pages, topic, &HelpTopicPage::topic), 1) << topic;
    EXPECT_EQ(HelpTopicPages().size(), kEveryTopic.size()) << "a topic nobody asks for";
    EXPECT_EQ(HelpPageOf("UGQuickStart"), "quick-start.html");
    EXPECT_EQ(HelpPageOf("RefSourceDetails"), "report.html#sources");
    EXPECT_EQ(HelpPageOf("NoSuchTopic"), kHelpContentsPage);
    EXPECT_EQ(HelpPageOf(""), kHelpContentsPage);
}

// A page relative to the help folder, split at "#".
struct PageLink {
    std::string file;
    std::string anchor;
};

PageLink SplitLink(std::string_view link) {
    const std::size_t hash = link.find('#');
    if (hash == std::string_view::npos) return {std::string(link), ""};
    return {std::string(link.substr(0, hash)), std::string(link.substr(hash + 1))};
}

std::set<std::string> AnchorsOf(const std::string& html) {
    std::set<std::string> anchors;
    static const std::regex kId(R"re(\sid="([^"]+)")re");
    for (std::sregex_iterator it(html.begin(), html.end(), kId), end; it != end; ++it)
        anchors.insert((*it)[1]);
    return anchors;
}

// Empty when the page and its anchor exist; otherwise what is wrong.
std::string CheckLink(const PageLink& link) {
    const std::filesystem::path file = kHelpFolder / link.file;
    if (!std::filesystem::is_regular_file(file)) return "no page " + link.file;
    if (!link.anchor.empty() && !AnchorsOf(ReadFileBytes(file)).contains(link.anchor))
        return "no anchor #" + link.anchor + " in " + link.file;
    return {};
}

std::vector<std::filesystem::path> HelpPages() {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(kHelpFolder))
        if (entry.path().extension() == ".html") pages.push_back(entry.path());
    std::ranges::sort(pages);
    return pages;
}

TEST(HelpPagesTest, EveryTopicLeadsToAnExistingPageAndAnchor) {
    ASSERT_TRUE(std::filesystem::is_regular_file(kHelpFolder / kHelpContentsPage));
    for (const HelpTopicPage& row : HelpTopicPages())
        EXPECT_EQ(CheckLink(SplitLink(row.page)), "") << row.topic;
}

TEST(HelpPagesTest, LinksBetweenPagesFindTheirPageAndAnchor) {
    static const std::regex kHref(R"re(\shref="([^"]*)")re");
    int links = 0;
    for (const std::filesystem::path& page : HelpPages()) {
        const std::string html = ReadFileBytes(page);
        for (std::sregex_iterator it(html.begin(), html.end(), kHref), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.starts_with("https:") || target.starts_with("http:") ||
                target.starts_with("mailto:"))
                continue;
            ++links;
            PageLink link = SplitLink(target);
            if (link.file.empty()) link.file = page.filename().string(); // "#anchor"
            EXPECT_EQ(CheckLink(link), "") << page.filename() << " links to " << target;
        }
    }
    EXPECT_GT(links, 0);
}

// Each page is well-formed, nests as HTML and keeps its anchors unique, so that the help
// window and any browser show it alike.
TEST(HelpPagesTest, PagesAreSoundHtml) {
    if (!testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
    std::vector<std::string> pages;
    for (const std::filesystem::path& page : HelpPages())
        pages.push_back(page.string());
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(testing::CheckHtmlPages(pages), 0);
}

TEST(HelpTopicsTest, HelpFolderIsTheChosenTheInstalledOrTheSourceFolder) {
    TempFolder folder;
    const std::string bin = folder.Folder() + "bin";
    std::filesystem::create_directories(bin);
    const std::string source = "/src/docs/help";
    // Nothing installed: the source tree's pages.
    EXPECT_EQ(FindHelpFolder("", bin, source), source);
    // A help folder without its contents page is not the installed help.
    std::filesystem::create_directories(folder / "share/kinlet/help");
    EXPECT_EQ(FindHelpFolder("", bin, source), source);
    folder.Write("share/kinlet/help/index.html", "<!DOCTYPE html>");
    EXPECT_EQ(FindHelpFolder("", bin, source), folder.Folder() + "share/kinlet/help");
    // The variable's folder wins even over installed pages, and is taken as it stands.
    EXPECT_EQ(FindHelpFolder("/elsewhere/help", bin, source), "/elsewhere/help");
    EXPECT_EQ(FindHelpFolder("", "", source), source);
}

} // namespace
} // namespace kinlet
