// Positions of section codes in the report's section list.
#include "report/SectionOrder.h"

#include "core/Model.h"

namespace kinlet {
namespace {

// kUnknown marks a code missing from the position map; kStale marks an entry that points outside
// the list or at a different code.
constexpr int kUnknown = -1;
constexpr int kStale = -2;

int Position(const ReportData& report, std::string_view code) {
    const auto found = report.SectionPos.find(code);
    if (found == report.SectionPos.end()) return kUnknown;
    const int at = found->second;
    if (at < 0 || static_cast<std::size_t>(at) >= report.SectionList.size() ||
        report.SectionList[static_cast<std::size_t>(at)] != code)
        return kStale;
    return at;
}

} // namespace

// The map is rebuilt from the list when an entry is stale, or when the code is missing and the map
// size differs from the list size. A missing code with equal sizes gives no rebuild. emplace keeps
// the first position of a duplicate code.
std::string_view NextSectionCode(ReportData& report, std::string_view code) {
    int at = Position(report, code);
    if (at == kStale || (at == kUnknown && report.SectionPos.size() != report.SectionList.size())) {
        report.SectionPos.clear();
        for (std::size_t i = 0; i < report.SectionList.size(); ++i)
            report.SectionPos.emplace(report.SectionList[i], static_cast<int>(i));
        at = Position(report, code);
    }
    // An unknown code, or the last code in the list, has no next code and gives an empty view.
    if (at < 0 || static_cast<std::size_t>(at) + 1 >= report.SectionList.size()) return {};
    return report.SectionList[static_cast<std::size_t>(at) + 1];
}

bool NextIsHeadingOrTrailer(ReportData& report, std::string_view code) {
    const std::string_view next = NextSectionCode(report, code);
    // An empty next code gives false.
    return next.starts_with('~') || next == "B";
}

} // namespace kinlet
