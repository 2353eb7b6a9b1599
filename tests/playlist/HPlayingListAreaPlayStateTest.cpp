// The playlist's play-state row with three item rows under it, built as the
// host builds them: the row, Init, the item rows, then the tree.
#include "AreaPanelFixtures.h"
#include "PlaylistFixtures.h"

#include "HPlayingListAreaPlayState.h"
#include "HPlayingListAreaStateModel.h"

#include "areapanels/HPlayListSubImageButton.h"
#include "areapanels/IHSubAreaPlayState.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;
using namespace PlaylistFixtures;

namespace {

// Builds a playlist row with three item rows in a tree, feeds it area states through its slot, and
// checks the icons, texts, pictures and slider that result. In the other direction, clicks and
// slider releases are read back as the records the row sends. Reports reach only the parent row,
// so whatever changes on an item row has passed through it. The tree, the row and the item rows
// are shared by the tests of the fixture, while the last test builds a row alone.
constexpr int kAreaId = 12;
const char kPlayIcon[] = ":/images/new/Attribute/progress_play.svg";
const char kPlayingIcon[] = ":/images/new/Attribute/progress_playing.svg";

class PlaylistRowTest : public ::testing::Test {
protected:
    // The entries' resource ids, one item row each.
    virtual QStringList Ids() const { return {"item0", "item1", "item2"}; }

    void SetUp() override
    {
        // One picture serves all three entries. At 4000 ms each they start at 0, 4000 and 8000,
        // and the list lasts 12000, which the reported states repeat.
        const QString picture = WritePicture(QSize(32, 18), Qt::darkGreen);
        QList<Entry> entries;
        for (int i = 0; i < 3; ++i)
            entries.append({WritePictureEntry(picture, QStringLiteral("Entry %1").arg(i)), 4000});
        row = new HPlayingListAreaPlayState;
        row->Init(WritePlaylist(entries), QSize(563, 60), QSize(80, 45), kAreaId, "uniq");
        top = new QTreeWidgetItem(&tree);
        // The tree takes ownership of the widgets set on its items, so the fixture keeps plain
        // pointers and deletes nothing.
        tree.setItemWidget(top, 0, row);
        for (int i = 0; i < entries.size(); ++i) {
            auto *child = new QTreeWidgetItem(top);
            auto *item = new IHSubAreaPlayState;
            // Ids() is virtual and is called from SetUp rather than a constructor, so a derived
            // fixture's ids are the ones used here.
            item->Init(entries[i].file, QSize(400, 40), QSize(60, 34), Ids()[i], 4000);
            // Each item row is given the parent's tree item, not its own child item.
            item->SetTreeWidgetItem(top);
            item->SetTreeWidget(&tree);
            child->setData(0, Qt::UserRole, Ids()[i]);
            tree.setItemWidget(child, 0, item);
            items.append(item);
        }
        // The parent row gets its tree only now, when the item rows it has to reach are already in
        // place.
        row->SetTreeWidget(&tree);
        row->SetTreeWidgetItem(top);
        tree.resize(700, 400);
        ASSERT_TRUE(ShowActive(tree));
    }

    // A state of the area as the engine reports it.
    void Report(int playState, double progress, const QString &current, int itemProgress = 700, int position = -1,
                const QList<Lumo::HSourceState> &sources = {})
    {
        // The state lives on the stack, which works because the slot is called directly within
        // this thread and has returned before the state goes away. A queued call would read a dead
        // pointer. The slot is found by its name as text, so a rename shows up only at run time.
        HPlayingListAreaStateModel state;
        state.itemSourceStates = sources;
        state.areaId = kAreaId;
        state.playState = playState;
        state.listDuration = 12000;
        state.playProgress = progress;
        state.currentItemId = current;
        state.currentItemProgress = itemProgress;
        // At the default of -1 no place is given, and the playing row has to be found by its id
        // alone.
        state.currentItemIndex = position;
        state.name = "Lobby loop";
        QMetaObject::invokeMethod(row, "AreaStateChangedSlot", Q_ARG(int, kAreaId),
                                  Q_ARG(Lumo::IHAreaStateModel *, &state), Q_ARG(Lumo::IHAreaStateModel *, nullptr));
    }

    static bool Shows(IHSubAreaPlayState *item, const char *icon)
    {
        // The row's play state is judged by its button's icon, compared by look with one loaded
        // from the resource path.
        return SameIcon(item->findChild<QToolButton *>("PlayListPlayBtn")->icon(), QIcon(icon));
    }

    QSlider *Slider() const { return row->findChild<QSlider *>("horizontalSlider"); }

    QTreeWidget tree;
    QTreeWidgetItem *top = nullptr;
    HPlayingListAreaPlayState *row = nullptr;
    QList<IHSubAreaPlayState *> items;
};

TEST_F(PlaylistRowTest, ThePlayingEntryIsMarkedAndAPausedAreaStopsEveryItemRow)
{
    // 4700 is 700 ms into the second entry (4000 + 700). A play state of 0 marks the playing row;
    // the 1 reported below unmarks it although the current id stays the same.
    Report(0, 4700, "item1");
    EXPECT_TRUE(Shows(items[1], kPlayingIcon));
    EXPECT_TRUE(Shows(items[0], kPlayIcon));
    EXPECT_EQ(Slider()->value(), 4700);
    Report(1, 4800, "item1");
    for (IHSubAreaPlayState *item : items)
        EXPECT_TRUE(Shows(item, kPlayIcon));
}

// An entry the list passed over says why on its row until it plays again.
TEST_F(PlaylistRowTest, AnEntryPassedOverSaysWhyOnItsRow)
{
    const auto timeText = [this](int i) { return items[i]->findChild<QLabel *>("labelPlayDuration")->text(); };
    using Lumo::HSourceState;
    // The sources are matched to the rows by position: entry 0 has no pages, entry 1 is missing,
    // and entry 2 plays at 2 * 4000 + 100 = 8100.
    Report(0, 8100, "item2", 100, 2, {HSourceState::NoPages, HSourceState::Missing, HSourceState::Playable});
    EXPECT_EQ(timeText(0), "Document has no pages");
    EXPECT_EQ(timeText(1), "File missing");
    // 100 ms counts as no full second, so the text reads 00:00 of 00:04.
    EXPECT_EQ(timeText(2), "00:00/00:04");
    EXPECT_TRUE(Shows(items[2], kPlayingIcon));
    // Entry 0 changes from one reason to another while entry 1 recovers, so both kinds of change
    // are covered by one report.
    Report(0, 8200, "item2", 200, 2, {HSourceState::Unreadable, HSourceState::Playable, HSourceState::Playable});
    EXPECT_EQ(timeText(0), "File cannot be read");
    EXPECT_EQ(timeText(1), "00:00/00:04") << "put back, it plays again";
    Report(0, 8300, "item2", 300, 2);
    EXPECT_EQ(timeText(0), "00:00/00:04") << "a state without the entries' sources takes them as playable";
}

// A document entry converted again shows, on its row, the first page the list
// showed of it last; the other rows keep their own pictures.
TEST_F(PlaylistRowTest, AnEntrysRowShowsTheFirstPageTheListShowedOfIt)
{
    const auto shown = [this](int i) {
        return items[i]->findChild<HPlayListSubImageButton *>("labelImg")->image().toImage();
    };
    const auto thumbnailOf = [this](const QString &page) {
        // Scales the page as the row should, to the picture button's size and on the same
        // background colour. Measuring the first row is enough because all three were given equal
        // sizes.
        return IHAreaPlayState::GetThumbnail(page, items[0]->findChild<HPlayListSubImageButton *>("labelImg")->size(),
                                             QColor(QStringLiteral("#262B36")))
            .toImage();
    };
    const QImage before = shown(0);
    const QString page = WritePicture(QSize(64, 36), Qt::magenta);
    // If both pictures gave the same thumbnail, the comparisons below would pass without any
    // change on the row.
    ASSERT_NE(thumbnailOf(page), before);
    HPlayingListAreaStateModel state;
    state.areaId = kAreaId;
    state.listDuration = 12000;
    state.playProgress = 4700;
    state.currentItemId = "item1";
    state.currentItemIndex = 1;
    // Keyed by the entry's place in the list, so only the second row may change.
    state.itemThumbnails.insert(1, page);
    QMetaObject::invokeMethod(row, "AreaStateChangedSlot", Q_ARG(int, kAreaId),
                              Q_ARG(Lumo::IHAreaStateModel *, &state), Q_ARG(Lumo::IHAreaStateModel *, nullptr));
    EXPECT_EQ(shown(1), thumbnailOf(page));
    EXPECT_EQ(shown(0), before);
}

TEST_F(PlaylistRowTest, ASliderReleaseSeeksOnlyWithFocusAndAwayFromTheProgress)
{
    Report(0, 3000, "item0");
    QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);
    // Emitting the signal runs the row's handler without a real mouse press, which could have
    // given the slider focus.
    emit Slider()->sliderPressed();
    Slider()->setValue(9000);
    emit Slider()->sliderReleased();
    // 9000 is well away from the reported 3000, so only the missing focus can hold the seek back.
    EXPECT_EQ(sent.count(), 0) << "without focus";

    ASSERT_TRUE(Focus(Slider()));
    // Now the focus is there and the value equals the reported progress, which leaves the second
    // condition as the only one to stop the seek.
    Slider()->setValue(3000);
    emit Slider()->sliderReleased();
    EXPECT_EQ(sent.count(), 0) << "at the current progress";

    Slider()->setValue(9000);
    emit Slider()->sliderReleased();
    ASSERT_EQ(sent.count(), 1);
    const auto *seek = static_cast<HPlayingListAreaStateModel *>(sent[0][1].value<Lumo::IHAreaStateModel *>());
    EXPECT_EQ(sent[0][0].toInt(), kAreaId);
    EXPECT_EQ(seek->playProgress, 9000);
    // The flag goes along with the position of 9000 and marks the record as a seek.
    EXPECT_TRUE(seek->progressChanged);
}

TEST_F(PlaylistRowTest, ProgressWhileTheSliderIsHeldMovesNothing)
{
    Report(0, 1000, "item0");
    // No release follows, so the row counts the slider as held for the rest of the test.
    emit Slider()->sliderPressed();
    // 8500 lies in the third entry, which starts at 8000, so an update let through would move both
    // the slider and the playing mark.
    Report(0, 8500, "item2");
    EXPECT_EQ(Slider()->value(), 1000);
    EXPECT_TRUE(Shows(items[0], kPlayingIcon)) << "the item rows stay too";
    EXPECT_TRUE(Shows(items[2], kPlayIcon));
}

TEST_F(PlaylistRowTest, TheExpandButtonAlternatesItsIcons)
{
    auto *expand = row->findChild<QToolButton *>("expandToolBtn");
    ASSERT_TRUE(top->isExpanded());
    expand->click();
    EXPECT_FALSE(top->isExpanded());
    // The icons go with the state after the click: btn_hide.svg when collapsed, btn_expand.svg
    // when open.
    EXPECT_TRUE(SameIcon(expand->icon(), QIcon(":/images/new/Attribute/btn_hide.svg")));
    expand->click();
    EXPECT_TRUE(top->isExpanded());
    EXPECT_TRUE(SameIcon(expand->icon(), QIcon(":/images/new/Attribute/btn_expand.svg")));
}

TEST_F(PlaylistRowTest, ItemRowClicksPauseThePlayingEntryOrAskForAnother)
{
    Report(0, 4700, "item1");
    QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);
    items[1]->findChild<QToolButton *>("PlayListPlayBtn")->click();
    ASSERT_EQ(sent.count(), 1);
    // Clicking the row that plays sends a pause for the whole area, not a request for an entry.
    EXPECT_EQ(sent[0][1].value<Lumo::IHAreaStateModel *>()->playState, 1) << "the playing entry pauses the area";

    items[2]->findChild<QToolButton *>("PlayListPlayBtn")->click();
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(sent[1][1].value<Lumo::IHAreaStateModel *>()->subItemId, "item2");
}

// The first and last entries are one resource.
class PlaylistRowWithTwoCopiesTest : public PlaylistRowTest {
protected:
    // With a repeated id, a lookup by id alone would match two rows.
    QStringList Ids() const override { return {"same", "other", "same"}; }
};

TEST_F(PlaylistRowWithTwoCopiesTest, OnlyThePlayingCopyIsMarkedAndAClickedCopyIsAskedForByItsPlace)
{
    // 8700 is 700 ms into the third entry, and position 2 says which of the two copies is playing.
    Report(0, 8700, "same", 700, 2);
    EXPECT_TRUE(Shows(items[2], kPlayingIcon));
    EXPECT_TRUE(Shows(items[0], kPlayIcon)) << "the other copy is not playing";
    EXPECT_TRUE(Shows(items[1], kPlayIcon));

    QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);
    QTest::mouseClick(items[0]->findChild<QToolButton *>("PlayListPlayBtn"), Qt::LeftButton);
    ASSERT_EQ(sent.count(), 1);
    const auto *request = static_cast<HPlayingListAreaStateModel *>(sent[0][1].value<Lumo::IHAreaStateModel *>());
    EXPECT_EQ(request->subItemId, "same");
    // The id fits both copies, so the index is what tells the receiver that the first one was
    // clicked.
    EXPECT_EQ(request->subItemIndex, 0);
}

TEST_F(PlaylistRowTest, KeepRatioIsAlwaysDisabledInTheMenu)
{
    QMenu *menu = row->GetIHAreaMenu(MouseRightMenuHandleState());
    ASSERT_TRUE(menu);
    // Without this flag the loop would pass even if the menu had no such entry. The search goes by
    // the displayed text, so it depends on the interface language.
    bool found = false;
    for (QAction *action : menu->findChildren<QAction *>()) {
        if (action->text() == "Keep ratio") {
            found = true;
            EXPECT_FALSE(action->isEnabled());
        }
    }
    EXPECT_TRUE(found);
}

// A list file whose length counts an entry without a play duration as nothing,
// as lists were written: before any state comes, the slider already spans the
// list as the area plays it, that entry 60001 ms.
TEST(PlaylistRowSlider, SpansTheListAsItPlaysBeforeAnyState)
{
    const QString picture = WritePicture(QSize(32, 18), Qt::darkGreen);
    HPlayingListAreaPlayState row;
    row.Init(WritePlaylist({{WritePictureEntry(picture), 5000}, {WritePictureEntry(picture), 0},
                            {WritePictureEntry(picture), 7000}}),
             QSize(563, 60), QSize(80, 45), kAreaId, "uniq");
    // The span is 5000 + 60001 + 7000 = 72001, whereas counting the middle entry as nothing would
    // give 12000.
    EXPECT_EQ(row.findChild<QSlider *>("horizontalSlider")->maximum(), 5000 + 60001 + 7000);
}

} // namespace
