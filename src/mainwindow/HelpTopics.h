// Help: which topic F1 and the Help commands show, and which page of docs/help/ holds each
// topic. F1 picks a topic by where the pointer is ("RefTreeView" over the section tree) and, over
// the report, by the section at the caret ("S12" a source: "RefSourceDetails"); menus have a
// topic by their number. One table maps every topic to a page and anchor.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kinlet {

struct Model;

inline constexpr std::string_view kHelpContentsPage = "index.html";
inline constexpr std::string_view kQuickStartTopic = "UGQuickStart";
inline constexpr std::string_view kOrganizeWindowTopic = "RefOrganizeWindow";

// Where the pointer is when F1 is pressed.
enum class HelpArea { SectionTree, TopToolbar, BottomToolbar, Report, Elsewhere };

// The topic of a record type: "NOTE" gives "RefNoteDetails", "HEAD" "RefFileInformation",
// "SUBN" "RefSubmissionDetails"; any other type ("_AWARD", "zzzz") "RefCustomDetails".
std::string_view RecordTypeHelpTopic(std::string_view recordType);

// The topic for the report with the caret in section `code` (the Instant Organize target):
// "" "RefEverythingReport", "H" "RefTopReport", "T" "RefTableContents", "N+Smith" and
// "~HNAME" "RefIndexNames", "B" "RefBottomReport"; the headings of record types and the
// records themselves by their record type ("~HSOUR" and "S12" of a source
// "RefSourceDetails", "HEAD!2" "RefFileInformation"); any other code "RefPeopleFacts".
std::string_view ReportHelpTopic(const Model& model, std::string_view code);

// The topic F1 shows with the pointer over `area`; `reportCode` counts only over the report.
std::string_view PointerHelpTopic(const Model& model, HelpArea area, std::string_view reportCode);

// The topic of a menu by its number: 0 "RefMenuBar", 11 "RefFileMenu", 12 "RefEditMenu",
// 13 "RefSearchMenu", 14 "RefNavigateMenu", 15 "RefViewMenu", 16 "RefOrganizeMenu",
// 17 "RefHelpMenu"; "" for any other number.
std::string_view MenuHelpTopic(int menuNumber);

// One topic and the page that shows it, relative to the help folder, with an anchor when the
// topic is a part of a page: "report.html#sources".
struct HelpTopicPage {
    std::string_view topic;
    std::string_view page;
};
std::span<const HelpTopicPage> HelpTopicPages();

// The page of a topic; the contents page for a topic the table does not hold.
std::string_view HelpPageOf(std::string_view topic);

// The folder of the help pages: `chosenFolder` when not empty (KINLET_HELP_DIR); else
// `executableFolder`/../share/kinlet/help when it holds index.html (the installed layout);
// else `sourceFolder` (docs/help of the source tree). No check that the last one exists.
std::string FindHelpFolder(std::string_view chosenFolder, std::string_view executableFolder,
                           std::string_view sourceFolder);

} // namespace kinlet
