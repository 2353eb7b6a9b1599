/*
 * Tests the row of a single playlist entry placed under its area row in a tree. Init reads name
 * and thumbnail from a resource file, and playing times move the slider and the label. Clicks and
 * seeks leave the row by one of two routes: through the parent area row's update signal, or
 * through the entry's own status signal when it is the one being played. The row finds its parent
 * through the tree and the item handed to it, so both must be set before it is used. A timer
 * guards the play button for a while after a click.
 */
#include "AreaPanelFixtures.h"
#include "PluginFixtures.h"
#include "TestEnvironment.h"
#include "areapanels/IHAreaPlayState.h"
#include "areapanels/IHSubAreaPlayState.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using Lumo::IHAreaStateModel;
using namespace AreaPanelFixtures;

namespace {

using State = HPlayListSubImageButton::HPlayListItemState;

// An entry's resource file; its thumbnail exists only when `withThumbnail`.
QString WriteEntry(const QString &name, const QString &thumbnailName, bool withThumbnail)
{
    const QString folder = TestEnvironment::TempRoot() + "/entries";
    QDir().mkpath(folder);
    Lumo::IHResourceFile record;
    record.name = name;
    // The path is recorded even when no picture is written, which is how a test gets an entry
    // whose thumbnail is missing.
    record.data.thumbnail = folder + "/" + thumbnailName;
    if (withThumbnail && thumbnailName.endsWith(".svg", Qt::CaseInsensitive)) {
        QFile svg(record.data.thumbnail);
        // EXPECT is used because ASSERT needs a function returning void, and this one returns the
        // path.
        EXPECT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"9\"/>");
    } else if (withThumbnail) {
        QImage picture(160, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(record.data.thumbnail));
    }
    const QString path = folder + "/" + name + ".lmpr";
    EXPECT_TRUE(record.Save(path));
    return path;
}

// Ends a click guard as its timer would, without waiting for it.
void FireGuard(QTimer *guard)
{
    ASSERT_NE(guard, nullptr);
    // Stopped first so that the timer does not fire a second time by itself after the hand-made
    // timeout.
    guard->stop();
    QMetaObject::invokeMethod(guard, "timeout");
}

// An area row in a tree with one entry row under it, as the host builds them.
class IHSubAreaPlayStateTest : public ::testing::Test
{
protected:
    // The spy attaches to areaRow inside the initialiser list. Members are initialised in the
    // order they are declared, so areaRow has to stay declared before areaUpdates.
    IHSubAreaPlayStateTest() : areaUpdates(areaRow, &IHAreaPlayState::UpdateAreaStateSignal) {}

    void SetUp() override
    {
        areaRow->Init("/library/playlist.lmpr", QSize(0, 56), QSize(64, 36), 7, "uniq-7");
        areaItem = new QTreeWidgetItem(&tree);
        // setItemWidget hands the widget to the tree, which deletes it; that is why the rows are
        // created with new and not freed here.
        tree.setItemWidget(areaItem, 0, areaRow);
        entry = new IHSubAreaPlayState;
        entry->Init(WriteEntry("Welcome", "welcome.png", true), QSize(0, 46), QSize(64, 36), "entry-2", 5000);
        // This is the item of the parent area row, not the entry's own, which is only created two
        // lines further down. Clicks and seeks find the area row through it.
        entry->SetTreeWidgetItem(areaItem);
        entry->SetTreeWidget(&tree);
        tree.setItemWidget(new QTreeWidgetItem(areaItem), 0, entry);
        ASSERT_TRUE(ShowActive(tree));
        icon = entry->findChild<QToolButton *>("PlayListPlayBtn");
        ASSERT_NE(icon, nullptr);
        // Starts every test from the paused picture, so that the first click means "play".
        entry->setImage(HPlayListSubImageButton::HPLAYLIST_PAUSE);
    }

    QLabel *Label(const char *name) const { return entry->findChild<QLabel *>(name); }
    QTimer *Guard() const { return entry->findChild<QTimer *>("clickGuard"); }

    QTreeWidget tree;
    IHAreaPlayState *areaRow = new IHAreaPlayState;
    QSignalSpy areaUpdates;
    QTreeWidgetItem *areaItem = nullptr;
    IHSubAreaPlayState *entry = nullptr;
    QToolButton *icon = nullptr;
};

} // namespace

TEST_F(IHSubAreaPlayStateTest, InitShowsTheEntrysNameThumbnailAndTime)
{
    EXPECT_EQ(entry->getDurationStr_(), "00:05");
    EXPECT_EQ(entry->GetName(), "Welcome");
    EXPECT_EQ(Label("labelName")->text(), "Welcome");
    // Times are in milliseconds and shown as minutes and seconds: 5000 gives 00:05.
    EXPECT_EQ(Label("labelPlayDuration")->text(), "00:00/00:05");
    EXPECT_EQ(entry->height(), 46);
    auto *slider = entry->findChild<QSlider *>("horizontalSlider");
    EXPECT_EQ(slider->maximum(), 5000);
    EXPECT_FALSE(slider->isEnabled());
    // isVisibleTo asks whether the box would show along with the entry, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(entry->findChild<QWidget *>("checkBox")->isVisibleTo(entry));
    EXPECT_FALSE(entry->findChild<HPlayListSubImageButton *>("labelImg")->image().isNull());
}

TEST_F(IHSubAreaPlayStateTest, AnEntryWithoutItsThumbnailFileIsStillNamedAndTimed)
{
    IHSubAreaPlayState missing;
    missing.Init(WriteEntry("Lost", "lost.png", false), QSize(0, 46), QSize(64, 36), "entry-3", 5000);
    EXPECT_EQ(missing.findChild<QLabel *>("labelName")->text(), "Lost");
    EXPECT_EQ(missing.GetName(), "Lost");
    EXPECT_EQ(missing.findChild<QLabel *>("labelPlayDuration")->text(), "00:00/00:05");
    EXPECT_EQ(missing.getDurationStr_(), "00:05");
}

TEST_F(IHSubAreaPlayStateTest, PlayingTimesMoveTheSliderAndNegativeOnesAreIgnored)
{
    // A negative time must leave both the label and the slider as they were.
    entry->setPlayingTime(-5);
    EXPECT_EQ(Label("labelPlayDuration")->text(), "00:00/00:05");
    EXPECT_EQ(entry->findChild<QSlider *>("horizontalSlider")->value(), 0);
    entry->setPlayingTime(3000);
    EXPECT_EQ(Label("labelPlayDuration")->text(), "00:03/00:05");
    EXPECT_EQ(entry->findChild<QSlider *>("horizontalSlider")->value(), 3000);
}

TEST_F(IHSubAreaPlayStateTest, AClickGuardsTheButtonForASecond)
{
    icon->click(); // paused -> playing
    EXPECT_EQ(entry->getStatePlayStatus(), 1);
    // While the guard runs, a state report from outside may not undo what the user has just
    // clicked, so the playing icon stays.
    entry->setImage(HPlayListSubImageButton::HPLAYLIST_PAUSE); // within the second: ignored
    EXPECT_TRUE(SameIcon(icon->icon(), QIcon(":/images/new/Attribute/progress_playing.svg")));

    icon->click(); // a second click, while the first one's guard still runs
    const QList<QTimer *> guards = entry->findChildren<QTimer *>("clickGuard");
    // The second click adds a timer of its own instead of restarting the first, so two run side by
    // side.
    ASSERT_EQ(guards.size(), 2);
    FireGuard(guards.first()); // the first click's second is over
    EXPECT_EQ(entry->getStatePlayStatus(), 0);
    // The first timer lifts the guard although the second is still running, so this picture is
    // accepted and replaces the paused one left by the second click.
    entry->setImage(HPlayListSubImageButton::HPLAYLIST_PLAYING);
    EXPECT_TRUE(SameIcon(icon->icon(), QIcon(":/images/new/Attribute/progress_playing.svg")));
}

TEST_F(IHSubAreaPlayStateTest, AClickOnAnEntryNotPlayingGoesToTheParentAreaRow)
{
    QSignalSpy statuses(entry, &IHSubAreaPlayState::sigStatusChanged);
    // The playing time decides the route: at 0 the entry counts as not playing and the request
    // goes to the area row, while the next test uses 2000 and gets the entry's own signal.
    entry->setPlayingTime(0);
    icon->click();
    EXPECT_EQ(statuses.count(), 0);
    ASSERT_EQ(areaUpdates.count(), 1);
    // The spy keeps just the pointer, so the model it points to must still exist after the signal
    // has been handled.
    const IHAreaStateModel &sent = *areaUpdates.last().at(1).value<IHAreaStateModel *>();
    EXPECT_EQ(sent.subItemId, "entry-2");
    EXPECT_EQ(sent.subItemStatus, int(HPlayListSubImageButton::HPLAYLIST_PLAYING));
    EXPECT_EQ(sent.playState, 0);
    EXPECT_TRUE(sent.progressChanged);
}

TEST_F(IHSubAreaPlayStateTest, AClickOnTheEntryBeingPlayedGoesToThePlaylist)
{
    QSignalSpy statuses(entry, &IHSubAreaPlayState::sigStatusChanged);
    entry->setPlayingTime(2000);
    icon->click();
    ASSERT_EQ(statuses.count(), 1);
    EXPECT_EQ(statuses.last().at(0).toInt(), int(HPlayListSubImageButton::HPLAYLIST_PLAYING));
    EXPECT_EQ(areaUpdates.count(), 0);
}

TEST_F(IHSubAreaPlayStateTest, ReleasingTheSliderSeeksThroughTheParentAreaRow)
{
    entry->findChild<QSlider *>("horizontalSlider")->setValue(1234);
    // setValue alone does not count as a release, so the slot is called by name to stand in for
    // letting go of the slider.
    QMetaObject::invokeMethod(entry, "on_horizontalSlider_sliderReleased");
    ASSERT_EQ(areaUpdates.count(), 1);
    const IHAreaStateModel &sent = *areaUpdates.last().at(1).value<IHAreaStateModel *>();
    EXPECT_EQ(sent.subItemId, "entry-2");
    EXPECT_EQ(sent.subItemProgress, 1234);
    EXPECT_TRUE(sent.progressChanged);
}

TEST_F(IHSubAreaPlayStateTest, StatesOfNoAreaAreTakenAndTheTooltipSaysNoCirculation)
{
    IHAreaStateModel state;
    state.name = "Somewhere else";
    // invokeMethod matches argument types by their spelling, so the namespace has to be written as
    // the slot declares it.
    QMetaObject::invokeMethod(entry, "AreaStateChangedSlot", Q_ARG(int, 0), Q_ARG(Lumo::IHAreaStateModel *, &state));
    // The foreign state carries another name, yet the entry keeps the one read from its file.
    EXPECT_EQ(Label("labelName")->text(), "Welcome");
    QMetaObject::invokeMethod(entry, "SliderMouseMoveSlot", Q_ARG(int, 2000));
    EXPECT_EQ(entry->findChild<QSlider *>("horizontalSlider")->toolTip(),
              "Location: 00:02\nName: Welcome\nDuration: 00:05\nCirculation: No");
}

TEST_F(IHSubAreaPlayStateTest, AnSvgThumbnailInCapitalsGoesIntoTheLabelsStyleSheet)
{
    IHSubAreaPlayState svg;
    svg.Init(WriteEntry("Folder", "folder.SVG", true), QSize(0, 46), QSize(64, 36), "entry-4", 5000);
    auto *button = svg.findChild<HPlayListSubImageButton *>("labelImg");
    // The match takes in the closing quote and bracket, so the path must be quoted and come last
    // in its url() with its capitals kept.
    EXPECT_TRUE(button->GetLabel()->styleSheet().contains("folder.SVG\")"));
    EXPECT_EQ(svg.GetName(), "Folder");
}

TEST(IHSubAreaPlayState, RefusesDeferredDeletion)
{
    QWidget parent;
    QPointer<IHSubAreaPlayState> row = new IHSubAreaPlayState(&parent);
    row->deleteLater();
    // deleteLater only posts an event; delivering it now is what would destroy an ordinary object
    // and clear the QPointer. The row is freed later by its parent instead.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(row.isNull());
}

TEST(IHSubAreaPlayState, EveryPluginMakesAPlainEntryRow)
{
    const QString path =
        PluginFixtures::CopyInto(PluginFixtures::NewPluginFolder(), "FixtureAlpha", "libFixtureAlpha.so");
    QPluginLoader loader(path);
    auto *plugin = qobject_cast<IStagelinkPlugin *>(loader.instance());
    // Covers two failures: a library that does not load gives a null instance, and a plugin
    // without the interface makes the cast return null.
    ASSERT_NE(plugin, nullptr);
    QWidget parent;
    IHSubAreaPlayState *row = plugin->CreateIHSubAreaPlayState(&parent);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parentWidget(), &parent);
    // The exact class name is compared, because a subclass would pass a cast and go unnoticed.
    EXPECT_STREQ(row->metaObject()->className(), "IHSubAreaPlayState");
}
