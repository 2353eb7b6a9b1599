// Tallymod as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "PaintedKindChecks.h"

#include "HCountItemTreeListWidgetPlugin.h"
#include "resources/HCountResourceFile.h"

#include <HFontSubstitution.h>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Filled by position, so the order has to follow the members of Kind; two neighbouring strings
// swapped by mistake would still compile.
const PaintedKindChecks::Kind kind = {
    LUMO_TALLYMOD, "count", "count", "Add count/countdown", "Count",
    "./images/new/resources_type_timer.svg", "Lumo::HCountResourceFile", "Lumo::HD3DCountAreaUnit",
    "pushButtonOk", nullptr, false};

class TallymodTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
};

} // namespace

PAINTED_KIND_TESTS(TallymodTest, kind)

TEST_F(TallymodTest, CountUpAndCountDownRowsShowDifferentTypes)
{
    Lumo::HCountResourceFile up;
    up.pluginType = "count";
    Lumo::HCountResourceFile down;
    down.pluginType = "countdown";
    QTreeWidget tree;
    // The items live on the stack with the tree as parent. Declared after the tree, they are
    // destroyed first and take themselves out of it; otherwise the tree would delete them.
    QTreeWidgetItem upItem(&tree);
    QTreeWidgetItem downItem(&tree);
    Lumo::HCountItemTreeListWidgetPlugin upRow;
    Lumo::HCountItemTreeListWidgetPlugin downRow;
    upRow.Init(&up, &tree, &upItem, QSize(), QSize(), QSize(), true);
    downRow.Init(&down, &tree, &downItem, QSize(), QSize(), QSize(), true);
    // Without this check, an empty text in one row would still count as different from the other.
    EXPECT_FALSE(upItem.text(3).isEmpty());
    EXPECT_NE(upItem.text(3), downItem.text(3));
}
