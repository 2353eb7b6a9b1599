// The playlist's resource card and tree row.
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"

#include "HPlayingListItemWidgetQtAVPlugin.h"
#include "HPlaylistItemTreeListWidgetPlugin.h"

#include "resources/HPlayingListResourceFile.h"

#include <HStringHelper.h>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace PlaylistFixtures;

namespace {

// Checks how a playlist record is shown as a card and as a tree row. Each test builds a record in
// memory with Record, passes its address to a view's Init, then reads the result back from child
// widgets, tree columns or signals. The name is long on purpose, so that the card has to elide it.
// The views work on the caller's record, and the tree row changes its thumbnail field, so a record
// is built afresh for each view.
const QString kLongName = QStringLiteral("Lobby loop for the spring opening week with every poster");

Lumo::HPlayingListResourceFile Record(const QString &thumbnail, qint64 duration)
{
    Lumo::HPlayingListResourceFile record;
    record.name = kLongName;
    record.pluginType = "composite resource";
    // Only a path: nothing is saved there, and the delete test uses it to recognise the record.
    record.fileDes = TestEnvironment::TempRoot() + "/lobby.lmpr";
    record.data.thumbnail = thumbnail;
    record.data.duration = duration;
    record.data.resolutionWidth = 1920;
    record.data.resolutionHeight = 1080;
    return record;
}

QString Label(QWidget &card, const char *name)
{
    return card.findChild<QLabel *>(name)->text();
}

} // namespace

TEST(PlaylistCard, AMissingThumbnailSaysLoadFailed)
{
    // No picture is written at this path, while the non-zero duration keeps the duration label
    // filled even though the thumbnail fails.
    Lumo::HPlayingListResourceFile record = Record(TestEnvironment::TempRoot() + "/none.png", 42000);
    HPlayingListItemWidgetQtAVPlugin card;
    card.Init(&record, QSize(200, 150), QSize(200, 112), QSize(), true);
    EXPECT_EQ(Label(card, "label"), "Load Failed!");
    EXPECT_FALSE(Label(card, "labelDuration").isEmpty());
    // The text fits whole inside the thumbnail area.
    const QLabel *label = card.findChild<QLabel *>("label");
    const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
    EXPECT_GE(label->width(), text.width());
    EXPECT_GE(label->height(), text.height());
    // The area spans x 0 to 199 and y 0 to 111, and the whole label has to lie within it, not just
    // its text.
    EXPECT_TRUE(QRect(QPoint(0, 0), QSize(200, 112)).contains(label->geometry()));
}

TEST(PlaylistCard, WithoutADurationTheNameTakesItsRoomUntilRefreshed)
{
    Lumo::HPlayingListResourceFile record = Record(WritePicture(QSize(40, 30), Qt::red), 0);
    HPlayingListItemWidgetQtAVPlugin card;
    card.Init(&record, QSize(200, 150), QSize(200, 112), QSize(), true);
    QLabel *name = card.findChild<QLabel *>("labelName");
    EXPECT_TRUE(Label(card, "labelDuration").isEmpty());
    // The expected text comes from the same helper and the label's own font, so it holds whichever
    // font the platform picks.
    EXPECT_EQ(name->text(), Lumo::HStringHelper::GetElidedText(kLongName, name->font(), 110));
    EXPECT_EQ(name->toolTip(), kLongName);
    card.RefreshNameThumbnail();
    // The record still has duration 0, yet a refresh elides to 100 instead of the 110 that Init
    // used.
    EXPECT_EQ(name->text(), Lumo::HStringHelper::GetElidedText(kLongName, name->font(), 100));
}

TEST(PlaylistCard, EditAndDeleteReachTheHost)
{
    Lumo::HPlayingListResourceFile record = Record(WritePicture(QSize(40, 30), Qt::red), 5000);
    HPlayingListItemWidgetQtAVPlugin card;
    card.Init(&record, QSize(200, 150), QSize(200, 112), QSize(), true);
    // Both spies must be connected before the clicks, as a spy records only what is emitted after
    // it is made.
    QSignalSpy edited(&card, &IHResourceView::EditResourceSignal);
    QSignalSpy deleted(&card, &IHResourceView::DeleteResourceSignal);
    card.findChild<QToolButton *>("toolButtonEdit")->click();
    card.findChild<QToolButton *>("toolButtonDelete")->click();
    EXPECT_EQ(edited.count(), 1);
    ASSERT_EQ(deleted.count(), 1);
    // The delete signal carries the record's file path as its first argument.
    EXPECT_EQ(deleted[0][0].toString(), record.fileDes);
}

TEST(PlaylistTreeRow, AnExistingThumbnailBecomesTheCompositeIconInMemoryOnly)
{
    struct Case { const char *name; bool exists; };
    for (const Case &c : {Case{"thumbnail on disk", true}, Case{"thumbnail missing", false}}) {
        SCOPED_TRACE(c.name);
        const QString thumbnail = c.exists ? WritePicture(QSize(16, 9), Qt::blue) : TestEnvironment::TempRoot() + "/x.png";
        Lumo::HPlayingListResourceFile record = Record(thumbnail, 5000);
        QTreeWidget tree;
        // The tree owns the item. The row is declared after the tree, so it is destroyed first,
        // while the item is still alive.
        auto *item = new QTreeWidgetItem(&tree);
        Lumo::HPlaylistItemTreeListWidgetPlugin row;
        row.Init(&record, &tree, item, QSize(), QSize(), QSize(), true);
        EXPECT_EQ(item->text(1), kLongName);
        EXPECT_EQ(item->text(2), "1920*1080");
        // With a picture on disk, Init swaps the path for the composite icon; with none, the
        // original path stays.
        const QString want = c.exists ? "./images/new/resource_type_composite.svg" : thumbnail;
        EXPECT_EQ(row.GetThumbnail(), want);
        // The swap is also written through the pointer into the caller's record, not just kept in
        // the row.
        EXPECT_EQ(record.data.thumbnail, want);
    }
}
