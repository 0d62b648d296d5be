// The item model over a core TreeList shows its rows as they are and follows its changes.
#include "ui/TreeListModel.h"

#include <gtest/gtest.h>

#include <QFont>

#include "platform/TreeList.h"

namespace kinlet {
namespace {

TreeRow& AddRow(TreeList& list, const char* text, int tag) {
    TreeRow& row = list.Add();
    row.SetCell(0, text);
    row.tag = tag;
    return row;
}

// The model is built over an empty list, so it must start with zero rows. It must then show rows
// added later without being built again.
TEST(TreeListModelTest, ShowsVisibleRowsWithChildrenAndStyles) {
    TreeList list({"Section"});
    TreeListModel model(list);
    EXPECT_EQ(model.rowCount(), 0);

    // The model is only checked after EndUpdate, so the rows added in between must all show at
    // once.
    list.BeginUpdate();
    AddRow(list, "Header", 0);
    AddRow(list, "Hidden", 1).hidden = true;
    TreeRow& families = AddRow(list, "Families", 2);
    families.bold = true;
    TreeRow child;
    child.SetCell(0, "Smith");
    child.tag = 3;
    child.struckOut = true;
    families.children.push_back(child);
    list.EndUpdate();

    // Three top rows were added and one is hidden. Hidden rows take no index, so Families moves up
    // to row 1.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Section");
    const QModelIndex header = model.index(0, 0);
    const QModelIndex familiesIndex = model.index(1, 0);
    EXPECT_EQ(header.data().toString(), "Header");
    EXPECT_EQ(familiesIndex.data().toString(), "Families");
    // The tag role gives the row's own tag, not its place: Families shows at row 1 but its tag is
    // 2.
    EXPECT_EQ(familiesIndex.data(TreeListModel::kRowTagRole).toInt(), 2);
    EXPECT_TRUE(familiesIndex.data(Qt::FontRole).value<QFont>().bold());

    ASSERT_EQ(model.rowCount(familiesIndex), 1);
    const QModelIndex smith = model.index(0, 0, familiesIndex);
    EXPECT_EQ(smith.data().toString(), "Smith");
    EXPECT_EQ(smith.data(TreeListModel::kRowTagRole).toInt(), 3);
    EXPECT_TRUE(smith.data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(model.parent(smith), familiesIndex);
    EXPECT_FALSE(model.parent(familiesIndex).isValid());

    // The list is cleared without BeginUpdate, yet the model must drop its rows and treat old
    // indexes as invalid.
    list.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(1, 0).isValid());
}

TEST(TreeListModelTest, ColumnsFollowTheDisplayOrderAndChecksShow) {
    TreeList list({"Tag", "Text", "Records"});
    // With the display order {0, 2, 1}, model column 1 shows source column 2 ("Records", "12") and
    // model column 2 shows "Birth".
    list.displayOrder = {0, 2, 1};
    TreeListModel model(list);
    TreeRow& row = list.Add();
    row.cells = {"BIRT", "Birth", "12"};
    row.showCheckBox = true;
    row.checked = true;
    // The row was filled in after Add and outside an update, so Changed is what tells the model.
    list.Changed();

    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Records");
    EXPECT_EQ(model.index(0, 1).data().toString(), "12");
    EXPECT_EQ(model.index(0, 2).data().toString(), "Birth");
    // Only the first column carries the check box; the other columns give no check state at all.
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model.index(0, 1).data(Qt::CheckStateRole).isValid());
}

} // namespace
} // namespace kinlet
