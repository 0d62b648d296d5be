// Instant Organize over the families table, followed by a reload.
#include "mainwindow/InstantOrganize.h"

#include <algorithm>
#include <vector>

#include "app/Session.h"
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
    families.EndUpdate();
    if (!added) {
        session.host.ShowMessageDialog("Warning", "Could not find the person desired.");
        return false;
    }
    RequestProcessing(session, 4);
    RunProcessing(session);
    return true;
}

} // namespace kinlet
