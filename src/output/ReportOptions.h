// The report options of a run: the custom texts the writers consult at nearly every line, read
// once per run after loading and before planning, and today's date, by which ages and the
// living are judged.
#pragma once

#include <cstdint>
#include <string>

namespace kinlet {

struct CustomTexts;

struct ReportOptions {
    // Today, as a normalized date and as the report shows it.
    std::string TodayDate;
    std::string TodayText;

    // Custom texts read once per run.
    std::string RefIdText;   // " " + "~XREF_ID"
    bool HideRefIds = false; // inverse of the print flag of "~XREF_ID"
    bool ShowDataProblems = true;
    std::string DataProblemMark = " ";
    int WouldHaveBeen = 80; // "~XWOULD": the age a person without a death date would reach
    // "~POLD": the age above which an event is a data problem, in years and as a difference
    // (years * 10000).
    int OldAgeLimit = 106;
    std::int32_t OldAgeDifference = 1060000;
};

// Reads the custom texts the report writers use into the options.
void RefreshCustomTextCache(ReportOptions& options, const CustomTexts& texts);

} // namespace kinlet
