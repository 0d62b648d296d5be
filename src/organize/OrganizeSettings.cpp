// The four organize tables with their column captions.
#include "organize/OrganizeSettings.h"

namespace kinlet {

// Each table's captions follow the order of its column enum in the header, so a caption's position
// is the cell index the code uses for that column.
OrganizeSettings::OrganizeSettings()
    : GedcomElTree({"File", "Path", "Num", "ID", "PageNum", "NeedToAutoOrg", "DefaultID", "CONC",
                    "DataProblems", "GedcomProblems"}),
      FamiliesList({"Family of", "GEDCOM", "Num", "ID", "IndiID", "DefaultID"}),
      TagsList({"Tag", "Text", "Records", "Links", "Facts", "Data", "Total"}),
      CustomTextList({"Item", "Display As", "Tag"}) {
    // The tags table still stores its cells at TagColumn indexes but shows them as Tag, Text,
    // Facts, Data, Links, Records, Total.
    TagsList.displayOrder = {kTagTag,   kTagText,    kTagFacts, kTagData,
                             kTagLinks, kTagRecords, kTagTotal};
}

} // namespace kinlet
