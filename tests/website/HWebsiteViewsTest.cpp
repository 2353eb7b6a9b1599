// The website card and tree row of a resource.
#include "HWebsiteItemTreeListWidgetPlugin.h"
#include "HWebsiteItemWidgetPlugin.h"
#include "resources/HWebsiteResourceFile.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// The `fileDes` path is built from the id a new resource already has; the tests here compare it
// and do not save to it. The size 1280 by 720 is what the tree row later shows as "1280*720".
Lumo::HWebsiteResourceFile Resource(const QString &name, const QString &thumbnail)
{
    Lumo::HWebsiteResourceFile resource;
    resource.name = name;
    resource.fileDes = "/resources/" + resource.id + ".lmpr";
    resource.data.thumbnail = thumbnail;
    resource.data.resolutionWidth = 1280;
    resource.data.resolutionHeight = 720;
    return resource;
}

} // namespace

TEST(WebsiteCard, WithoutAThumbnailShowsAnEmptyPictureAndTheElidedName)
{
    const QString name = "A very long name of the lobby's welcome page for visitors";
    Lumo::HWebsiteResourceFile resource = Resource(name, "/missing/thumbnail.png");
    HWebsiteItemWidgetPlugin card;
    card.Init(&resource, QSize(160, 140), QSize(160, 110), QSize(), false);
    auto *picture = card.findChild<QLabel *>("label");
    auto *nameLabel = card.findChild<QLabel *>("labelName");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(nameLabel, nullptr);
    // The thumbnail path names no file, so the label must hold a null pixmap, not a placeholder
    // picture.
    EXPECT_TRUE(picture->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_NE(nameLabel->text(), name);
    // 0x2026 is the single ellipsis character, not three dots. The name has to stay too wide for a
    // 160 pixel card, or nothing is cut and this check fails.
    EXPECT_TRUE(nameLabel->text().endsWith(QChar(0x2026))) << nameLabel->text().toStdString();
    EXPECT_EQ(nameLabel->toolTip(), name);
    EXPECT_EQ(card.size(), QSize(160, 140));
}

TEST(WebsiteCard, StretchesTheSnapshotOverThePictureAndReportsItsButtons)
{
    QTemporaryDir folder;
    const QString thumbnail = folder.filePath("shot.png");
    QImage shot(64, 36, QImage::Format_RGB32);
    shot.fill(QColor(30, 120, 200));
    ASSERT_TRUE(shot.save(thumbnail));
    Lumo::HWebsiteResourceFile resource = Resource("Lobby", thumbnail);
    HWebsiteItemWidgetPlugin card;
    card.Init(&resource, QSize(160, 140), QSize(160, 110), QSize(), false);
    auto *picture = card.findChild<QLabel *>("label");
    // A 64 by 36 shot scaled with its proportions kept would be 160 by 90, so a height of 110
    // shows that it is stretched to fill the picture.
    EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).size(), QSize(160, 110));

    QString deleted;
    Lumo::IHResourceFile *edited = nullptr;
    QObject::connect(&card, &IHResourceView::DeleteResourceSignal, [&](QString path) { deleted = path; });
    QObject::connect(&card, &IHResourceView::EditResourceSignal, [&](Lumo::IHResourceFile *r) { edited = r; });
    // The results are checked with no event loop turned in between, so both signals have to arrive
    // during `click()`.
    card.findChild<QToolButton *>("toolButtonDelete")->click();
    card.findChild<QToolButton *>("toolButtonEdit")->click();
    EXPECT_EQ(deleted, resource.fileDes);
    EXPECT_EQ(edited, &resource);
    EXPECT_EQ(card.findChild<QToolButton *>("toolButtonEdit")->toolTip(), "Edit");

    // The card was given a pointer to this object, so `Refresh` must pick up the new name without
    // another `Init`.
    resource.name = "Renamed";
    card.Refresh();
    EXPECT_EQ(card.findChild<QLabel *>("labelName")->toolTip(), "Renamed");
}

TEST(WebsiteTreeRow, FillsNameSizeAndTypeAndTakesTheSnapshot)
{
    Lumo::HWebsiteResourceFile resource = Resource("Lobby", "/thumbnails/lobby.png");
    resource.pluginType = "website";
    QTreeWidget tree;
    tree.setColumnCount(4);
    // The tree owns the item, which is why nothing deletes it here.
    auto *item = new QTreeWidgetItem(&tree);
    Lumo::HWebsiteItemTreeListWidgetPlugin row;
    row.Init(&resource, &tree, item, QSize(), QSize(), QSize(), false);
    EXPECT_EQ(item->text(1), "Lobby");
    EXPECT_EQ(item->text(2), "1280*720");
    EXPECT_FALSE(item->text(3).isEmpty());
    EXPECT_EQ(row.GetThumbnail(), "/thumbnails/lobby.png");
    EXPECT_EQ(row.GetTreeListWidget(), item);
}
