// Reading the report options from the custom texts.
#include "output/ReportOptions.h"

#include "core/CustomTexts.h"
#include "core/Utils.h"

namespace kinlet {

void RefreshCustomTextCache(ReportOptions& options, const CustomTexts& texts) {
    options.RefIdText = " " + CustomText(texts, "~XREF_ID");
    options.HideRefIds = !CustomTextPrint(texts, "~XREF_ID");
    options.ShowDataProblems = CustomTextPrint(texts, "~XDATAPROB");
    options.DataProblemMark =
        options.ShowDataProblems ? " " + CustomText(texts, "~XDATAPROB") : " ";
    // A threshold is the number at the end of its text; none, or an absurd one, keeps the
    // default.
    const std::int64_t would = TrailingNumber(CustomText(texts, "~XWOULD"));
    options.WouldHaveBeen = would == 0 || would > 100000 ? 80 : static_cast<int>(would);
}

} // namespace kinlet
