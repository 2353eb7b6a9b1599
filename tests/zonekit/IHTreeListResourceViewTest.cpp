/*
 * Checks how a row view is initialised: Init stores the record first, then hands its arguments on
 * to the OnInit override, and the getters return only what that override kept.
 */
#include "resources/IHResourceFile.h"
#include "views/IHTreeListResourceView.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FixtureRow : public Lumo::IHTreeListResourceView
{
public:
    // With fills false, OnInit notes its arguments but stores neither item nor thumbnail, which
    // shows what the base class does alone.
    explicit FixtureRow(bool fills)
        : fills(fills)
    {
    }
    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize a, QSize b, QSize c, bool flag) override
    {
        seenTree = tree;
        sizes = {a, b, c};
        seenFlag = flag;
        // Copied during OnInit, so a record stored only after the call would show up as null here.
        seenResource = m_resource;
        if (!fills)
            return;
        m_treeItem = item;
        m_thumbnail = "/thumbs/a.png";
    }
    bool fills;
    QTreeWidget *seenTree = nullptr;
    QList<QSize> sizes;
    bool seenFlag = false;
    Lumo::IHResourceFile *seenResource = nullptr;
};

} // namespace

TEST(IHTreeListResourceView, InitStoresTheRecordThenLetsTheKindFill)
{
    FixtureRow row(true);
    Lumo::IHResourceFile record;
    QTreeWidget tree;
    QTreeWidgetItem item;
    row.Init(&record, &tree, &item, QSize(1, 1), QSize(2, 2), QSize(3, 3), true);
    EXPECT_EQ(row.seenResource, &record);
    EXPECT_EQ(row.seenTree, &tree);
    EXPECT_EQ(row.sizes, (QList<QSize>{QSize(1, 1), QSize(2, 2), QSize(3, 3)}));
    EXPECT_TRUE(row.seenFlag);
    EXPECT_EQ(row.GetTreeListWidget(), &item);
    EXPECT_EQ(row.GetThumbnail(), "/thumbs/a.png");
}

TEST(IHTreeListResourceView, NothingStoredGivesNoRowAndNoThumbnail)
{
    FixtureRow row(false);
    EXPECT_EQ(row.GetTreeListWidget(), nullptr);
    Lumo::IHResourceFile record;
    QTreeWidgetItem item;
    // An item is passed, yet the getter must stay null: Init does not store it by itself.
    row.Init(&record, nullptr, &item, {}, {}, {}, true);
    EXPECT_EQ(row.GetTreeListWidget(), nullptr);
    EXPECT_TRUE(row.GetThumbnail().isEmpty());
}
