// Relation codes, names and numbers of a section's relatives, and their events.
#include "person/RelativesEvents.h"

#include "person/DataProblems.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

constexpr char kNumberedMark = '+';

} // namespace

std::string RelationName(const CustomTexts& texts, std::string_view code) {
    if (!code.empty() && (code.front() == 'O' || code.front() == 'Y')) {
        return CustomText(texts, "$" + std::string(code.substr(0, 1))) + " " +
               CustomText(texts, "$" + std::string(code.substr(1)));
    }
    return CustomText(texts, "$" + std::string(code));
}

std::string RelationGroup(std::string_view code) {
    if (!code.empty() && (code.front() == 'O' || code.front() == 'Y')) code.remove_prefix(1);
    if (code.empty()) return {};
    switch (code.front()) {
    case 'S':
    case 'J':
        return "S";
    case 'P':
    case 'R':
        return std::string(code);
    default:
        return std::string(code.substr(0, 1));
    }
}

bool RegisterRelative(const ReportParts& parts, int person, std::string code) {
    const auto& indis = parts.model.Indis;
    if (person < 0 || person >= static_cast<int>(indis.size())) return false;
    const char sex = indis[static_cast<std::size_t>(person)].Sex;
    if (code != "I" && (sex == 'M' || sex == 'F')) code += sex;
    RelativeRegisters& registers = parts.section.Relatives;
    const auto known = registers.RelativeCodes.find(person);
    if (known != registers.RelativeCodes.end()) {
        if (known->second == "I" && code.find('H') != std::string::npos)
            WriteProblem(parts, "~PMREL", RelationName(parts.texts, code));
        return false;
    }
    ++registers.GroupCounts[RelationGroup(code)];
    registers.RelativeOrder.push_back(person);
    registers.RelativeCodes.emplace(person, std::move(code));
    return true;
}

void NameRelatives(const ReportParts& parts) {
    RelativeRegisters& registers = parts.section.Relatives;
    for (int person : registers.RelativeOrder) {
        const std::string& code = registers.RelativeCodes[person];
        std::string name = RelationName(parts.texts, code);
        const auto count = registers.GroupCounts.find(RelationGroup(code));
        if (count != registers.GroupCounts.end() && count->second >= 2) name += kNumberedMark;
        registers.RelativeNames[person] = std::move(name);
    }
    // From here on the counts are the running numbers of the groups.
    for (auto& [group, count] : registers.GroupCounts)
        count = 0;
}

std::string NumberedRelation(const ReportParts& parts, int person) {
    RelativeRegisters& registers = parts.section.Relatives;
    const auto named = registers.RelativeNames.find(person);
    if (named == registers.RelativeNames.end()) return {};
    std::string& name = named->second;
    if (name.empty() || name.back() != kNumberedMark) return name;
    const std::string& code = registers.RelativeCodes[person];
    int& running = registers.GroupCounts[RelationGroup(code)];
    // Numbers follow the writing order (date order) with the person's own place counted:
    // two older brothers and a younger one are 1, 2 and 4.
    const bool older = code.starts_with("OG");
    if (running == 0)
        running = code.starts_with("YG") ? 2 : 1;
    else if (!older)
        ++running;
    const int number = running;
    if (older) ++running;
    name.pop_back();
    name += ' ';
    name += std::to_string(number);
    return name;
}

void AddRelativesEvents(const ReportParts&, int, std::string_view, std::string_view) {}

} // namespace kinlet
