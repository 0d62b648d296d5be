// Positions of section codes in the report's section list.
#include "output/SectionOrder.h"

#include <charconv>

#include "output/ReportData.h"

namespace kinlet {
namespace {

// Position result when SectionPos has no entry for the code.
constexpr int kUnknown = -1;
// Position result when the entry is out of range or points at a slot holding another code, so the
// map is out of step with Sections.
constexpr int kStale = -2;

int Position(const ReportData& report, std::string_view code) {
    const auto found = report.SectionPos.find(code);
    if (found == report.SectionPos.end()) return kUnknown;
    const int at = found->second;
    if (at < 0 || static_cast<std::size_t>(at) >= report.Sections.size() ||
        report.Sections[static_cast<std::size_t>(at)] != code)
        return kStale;
    return at;
}

} // namespace

// "I12" with prefix "I" gives 12; "I" alone, "I1x" or "T3" give -1, because the prefix must match
// and from_chars must consume every remaining character.
int SectionCodeNumber(std::string_view code, std::string_view prefix) {
    if (!code.starts_with(prefix) || code.size() == prefix.size()) return -1;
    code.remove_prefix(prefix.size());
    int value = -1;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    return error == std::errc() && end == code.data() + code.size() ? value : -1;
}

std::string_view NextSectionCode(ReportData& report, std::string_view code) {
    int at = Position(report, code);
    // Rebuilds on a stale entry, or on an unknown code while the map is smaller or larger than the
    // list. When the sizes agree and the code is missing, it is taken as absent without a rebuild.
    if (at == kStale || (at == kUnknown && report.SectionPos.size() != report.Sections.size())) {
        report.SectionPos.clear();
        for (std::size_t i = 0; i < report.Sections.size(); ++i)
            report.SectionPos.emplace(report.Sections[i], static_cast<int>(i));
        at = Position(report, code);
    }
    // The returned view points into Sections and stays valid only while that list is unchanged.
    if (at < 0 || static_cast<std::size_t>(at) + 1 >= report.Sections.size()) return {};
    return report.Sections[static_cast<std::size_t>(at) + 1];
}

bool NextIsHeadingOrTrailer(ReportData& report, std::string_view code) {
    const std::string_view next = NextSectionCode(report, code);
    // An empty result (last or unknown section) gives false.
    return next.starts_with('~') || next == "B";
}

} // namespace kinlet
