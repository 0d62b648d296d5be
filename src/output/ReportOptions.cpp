// Reading the report options from the custom texts.
#include "output/ReportOptions.h"

#include "core/CustomTexts.h"
#include "core/Utils.h"

namespace kinlet {
namespace {

// A threshold is the number at the end of its text ("Occurs when old > 106"); none, or an
// absurd one, keeps the default.
int Threshold(const CustomTexts& texts, std::string_view code, int fallback) {
    const std::int64_t number = TrailingNumber(CustomText(texts, code));
    return number == 0 || number > 100000 ? fallback : static_cast<int>(number);
}

} // namespace

void RefreshCustomTextCache(ReportOptions& options, const CustomTexts& texts) {
    options.RefIdText = " " + CustomText(texts, "~XREF_ID");
    options.HideRefIds = !CustomTextPrint(texts, "~XREF_ID");
    options.ShowDataProblems = CustomTextPrint(texts, "~XDATAPROB");
    options.DataProblemMark =
        options.ShowDataProblems ? " " + CustomText(texts, "~XDATAPROB") : " ";
    options.WouldHaveBeen = Threshold(texts, "~XWOULD", 80);
    options.OldAgeLimit = Threshold(texts, "~POLD", 106);
    options.OldAgeDifference = options.OldAgeLimit * 10000;
}

} // namespace kinlet
