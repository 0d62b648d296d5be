// Instant Organize over the families table, followed by a reload.
#include "mainwindow/InstantOrganize.h"

#include <algorithm>
#include <vector>

#include "app/Session.h"
#include "mainwindow/OpenFiles.h"
#include "mainwindow/ProcessingControl.h"
#include "organize/OrganizeTables.h"
#include "report/SectionWriter.h"

namespace kinlet {

bool InstantOrganize(Session& session, std::string_view keys) {
    const auto [firstKey, secondKey] = SplitPersonKeys(keys);
    if (FindIndi(session.model, firstKey) < 0) return false;

    TreeList& families = session.organize.FamiliesList;
    families.BeginUpdate();
    const int kept = std::max(0, families.Count() - 2);
    std::vector<TreeRow> removed(families.Rows().begin(), families.Rows().begin() + kept);
    for (int row = kept - 1; row >= 0; --row)
        families.Delete(row);
    const OrganizeParts parts = OrganizePartsOf(session);
    bool added = AddToOrganizeFamiliesList(parts, firstKey);
    if (!secondKey.empty() && AddToOrganizeFamiliesList(parts, secondKey)) added = true;
    if (!added) {
        // Nothing could be put first: the families stay as they were.
        for (std::size_t row = 0; row < removed.size(); ++row)
            families.Insert(static_cast<int>(row)) = std::move(removed[row]);
    }
    if (added) {
        // Only the chosen people: the related-through-marriage and everyone-else rows go off.
        for (int row = std::max(0, families.Count() - 2); row < families.Count(); ++row)
            families.Row(row).checked = false;
        UpdateFamiliesListNumbers(families, session.texts);
    }
    families.EndUpdate();
    if (!added) {
        session.host.ShowMessageDialog("Warning", "Could not find the person desired.");
        return false;
    }
    RequestProcessing(session, 4);
    RunProcessing(session);
    return true;
}

InstantOrgTarget InstantOrgTargetOf(Session& session, std::string_view sectionCode) {
    if (sectionCode.empty() || session.report.Sections.empty()) return {};
    const ReportParts parts = ReportPartsOf(session);
    std::string caption = SectionPersonNames(parts, sectionCode);
    if (caption.empty()) return {};
    return {std::string(sectionCode), std::move(caption)};
}

bool InstantOrganizeCommand(Session& session, const InstantOrgTarget& target) {
    if (StillProcessing(session)) return false;
    if (target.section.empty() || target.caption.empty()) return false;
    if (!SavePrevOrganizeFile(session)) return false;
    const std::string keys = SectionPersonKeys(ReportPartsOf(session), target.section);
    const bool ran = InstantOrganize(session, keys);
    session.commands.reload = true;
    session.host.CommandStatesChanged(session.commands);
    return ran;
}

} // namespace kinlet
