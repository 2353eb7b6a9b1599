// The text kind's resource card and resource tree row, with the sizes the main
// program passes; the program's pictures are read from the application folder.
#include "ResourceCardSizes.h"
#include "TestEnvironment.h"

#include "HTextItemTreeListWidgetPlugin.h"
#include "HTextItemWidgetPlugin.h"
#include "resources/HTextResourceFile.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace ResourceCardSizes;

// Gives each test a fresh text record with a name, a file and a resolution. The views receive a
// pointer to it, so a test can change the record after Init and see whether the view follows.
class TextViewsTest : public ::testing::Test
{
protected:
    TextViewsTest()
    {
        QDir::setCurrent(TestEnvironment::AppDir()); // the program runs from its folder
        record.name = "Morning notice";
        record.fileDes = "/r/notice.lmpr";
        record.pluginType = "Text";
        record.data.resolutionWidth = 1920;
        record.data.resolutionHeight = 1080;
    }

    // Looks a child up by type and object name. It gives null when either differs, and the tests
    // use the result without a check.
    template <class T>
    static T *Child(QWidget &view, const char *name)
    {
        return view.findChild<T *>(name);
    }

    Lumo::HTextResourceFile record;
};

} // namespace

TEST_F(TextViewsTest, CardCentresThePlaceholderInTheThumbnailArea)
{
    // The offset is half the space left over, and it may be negative: (40 - 64) / 2 = -12 and (30
    // - 48) / 2 = -9. With the usual area, 66 + 64 + 66 makes its width of 196.
    const struct {
        QSize thumbnail;
        QPoint at;
    } cases[] = {
        {ThumbnailSize, {66, 44}}, // the 64 x 48 picture in the middle
        {QSize(40, 30), {-12, -9}}, // larger than the area: clipped on every side
    };
    for (const auto &c : cases) {
        HTextItemWidgetPlugin card;
        card.Init(&record, CardSize, c.thumbnail, ThirdSize, true);
        auto *label = Child<QLabel>(card, "label");
        EXPECT_EQ(label->geometry(), QRect(c.at, QSize(64, 48)));
        EXPECT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_EQ(card.size(), CardSize);
        EXPECT_EQ(Child<QWidget>(card, "labelwidget")->size(), c.thumbnail);
    }
}

TEST_F(TextViewsTest, CardElidesALongNameAndShowsItWholeAsTheTooltip)
{
    record.name = "A very long name of a text resource that cannot fit";
    HTextItemWidgetPlugin card;
    card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
    auto *name = Child<QLabel>(card, "labelName");
    EXPECT_NE(name->text(), record.name);
    // The cut name must end in the single ellipsis character, not in three dots.
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026)));
    // Measured in the label's own font, so the limit of 100 pixels holds whichever font is
    // installed.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), 100);
    EXPECT_EQ(name->toolTip(), record.name);

    // The card picks up the new name from the record only when it is told to refresh.
    record.name = "Short";
    card.RefreshNameThumbnail();
    EXPECT_EQ(name->text(), "Short");
}

TEST_F(TextViewsTest, CardButtonsEmitEditAndDeleteOnlyWithARecord)
{
    // Without Init the card has no record, so a click has no file to name and must stay silent.
    HTextItemWidgetPlugin bare;
    QSignalSpy bareDeletes(&bare, &IHResourceView::DeleteResourceSignal);
    Child<QToolButton>(bare, "toolButtonDelete")->click();
    EXPECT_EQ(bareDeletes.count(), 0);

    HTextItemWidgetPlugin card;
    card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
    // Keeps the emitted pointers themselves, to prove that the card hands out the very record it
    // was given and not a copy.
    QList<Lumo::IHResourceFile *> edits;
    QObject::connect(&card, &IHResourceView::EditResourceSignal,
                     [&edits](Lumo::IHResourceFile *edited) { edits.append(edited); });
    QSignalSpy deletes(&card, &IHResourceView::DeleteResourceSignal);
    Child<QToolButton>(card, "toolButtonEdit")->click();
    Child<QToolButton>(card, "toolButtonDelete")->click();
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.first(), &record);
    ASSERT_EQ(deletes.count(), 1);
    // Unlike the edit signal, the delete signal carries the record's file path.
    EXPECT_EQ(deletes.first().first().toString(), "/r/notice.lmpr");
    EXPECT_EQ(Child<QToolButton>(card, "toolButtonEdit")->toolTip(), "Edit");
    // With this policy Qt emits customContextMenuRequested, which leaves the menu to whoever holds
    // the card.
    EXPECT_EQ(card.contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(card.objectName(), "HTextItemWidgetPlugin");
}

TEST_F(TextViewsTest, RowFillsTheColumnsAndYieldsTheTextIcon)
{
    const struct {
        int width, height;
        QString thumbnail;
        const char *size;
    } cases[] = {
        {1920, 1080, "./images/new/resources_type_text.svg", "1920*1080"},
        {0, 0, "/nowhere/missing.png", "0*0"}, // no thumbnail file: the type icon all the same
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        record.data.resolutionWidth = c.width;
        record.data.resolutionHeight = c.height;
        record.data.thumbnail = c.thumbnail;
        QTreeWidget tree;
        // Declared after the tree so that it is destroyed first and takes itself out; a tree
        // destroyed earlier would delete this stack object.
        QTreeWidgetItem item(&tree);
        Lumo::HTextItemTreeListWidgetPlugin row;
        row.Init(&record, &tree, &item, CardSize, ThumbnailSize, ThirdSize, true);
        EXPECT_EQ(item.text(1), "Morning notice");
        EXPECT_EQ(item.text(2), c.size);
        EXPECT_EQ(item.text(3), "Text");
        // The row ignores the record's thumbnail, even a path that does not exist.
        EXPECT_EQ(row.GetThumbnail(), "./images/new/resources_type_text.svg");
        // The path is relative, so this holds only because the fixture has changed to the
        // application folder.
        EXPECT_TRUE(QFile::exists(row.GetThumbnail()));
        EXPECT_EQ(row.GetTreeListWidget(), &item);
    }
}

TEST_F(TextViewsTest, RowWithoutAnItemLeavesEverythingAlone)
{
    Lumo::HTextItemTreeListWidgetPlugin row;
    // With no item to fill, Init must not even take over the thumbnail, although the record is
    // valid.
    row.Init(&record, nullptr, nullptr, CardSize, ThumbnailSize, ThirdSize, true);
    EXPECT_EQ(row.GetTreeListWidget(), nullptr);
    EXPECT_TRUE(row.GetThumbnail().isEmpty());
}
