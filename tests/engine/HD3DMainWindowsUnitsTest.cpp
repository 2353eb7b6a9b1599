/*
 * Drives a test canvas through plug-in lookup, unit insertion and deletion, simulated units,
 * frames and screenshots, and checks the lists, signals and pixels that come out. Tests that draw
 * initialise the canvas first and then call UpdateFrame themselves with chosen times, so nothing
 * depends on a running render loop. A deleted unit moves from the unit list to the pending list,
 * is announced by a later frame, and waits out a grace period before it is destroyed. Recording
 * units share their notes through a separate record, which can still be read once the unit is
 * gone. The helpers at the top stand in for the awkward conditions: a watched file, a finished
 * fade, a lock held elsewhere.
 */
#include "GateGrace.h"
#include "MainCanvasFixtures.h"
#include "RecordingUnit.h"
#include "RenderWindowFixtures.h"
#include "TestPatience.h"
#include "ThreadProbe.h"

#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace MainCanvasFixtures;
using namespace RenderWindowFixtures;
using Lumo::IHD3DAreaUnit;
using Lumo::IHD3DAreaUnitBase;

namespace {

std::shared_ptr<Lumo::HSysConfigInfo> Settings()
{
    return std::make_shared<Lumo::HSysConfigInfo>();
}

// Whether anything opened path while run ran.
bool OpensFile(const QString &path, const std::function<void()> &run)
{
    // The watch must exist before run is called, because inotify reports just what happens after
    // it is added. The events then queue in the descriptor until the read. Non-blocking mode makes
    // that read fail at once when nothing was opened, where a blocking one would hang the test.
    const int watch = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    // The path has to exist already, or adding the watch fails and the expectation reports it.
    EXPECT_GE(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN), 0);
    run();
    char events[4096];
    const bool opened = read(watch, events, sizeof events) > 0;
    close(watch);
    return opened;
}

// An area that notes the fades it is asked for.
class FadingArea : public IHD3DAreaUnit
{
public:
    using IHD3DAreaUnit::IHD3DAreaUnit;
    // Notes the mode and does not call the base class, so no real fade runs and the vector tells
    // both how often and with what mode one was requested.
    void SetImmediatelyFadeEffect(int mode) override { fades.push_back(mode); }
    std::vector<int> fades;
};

// A unit whose delayed deletion has run its course.
class DeletionDoneUnit : public RecordingUnit
{
public:
    using RecordingUnit::RecordingUnit;
    // Reports state 4 whatever the time, so a frame sees a finished deletion without the test
    // having to play through the delay.
    int CheckDelayDeleteState(qint64) override { return 4; }
};

// Holds a lock on a thread of its own until released.
class LockHolder
{
public:
    // Returns once the thread really has the lock, so code after the construction can rely on it
    // being taken. The held flag, tested inside the wait, covers the case where the thread
    // notifies before the constructor starts to wait.
    explicit LockHolder(Lumo::HRWLock &lock)
        : thread([this, &lock] {
            lock.Lock();
            std::unique_lock<std::mutex> guard(mutex);
            held = true;
            changed.notify_all();
            // Waiting gives up the mutex, which lets the constructor see held and the destructor
            // set released. The canvas's lock itself stays taken throughout, and is released by
            // the thread that took it.
            changed.wait(guard, [this] { return released; });
            lock.Unlock();
        })
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [this] { return held; });
    }
    // Joining before the members go means that the lock is free when the destructor returns, and
    // that the thread no longer uses the mutex or the condition.
    ~LockHolder()
    {
        {
            // Changing the flag under the mutex keeps the wake-up from slipping in between the
            // thread's test of released and its going to sleep.
            std::lock_guard<std::mutex> guard(mutex);
            released = true;
        }
        changed.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    // Must stay the last member: members are initialised in declaration order, and the thread uses
    // the mutex, the condition and both flags as soon as it starts.
    std::thread thread;
};

// Allows each channel to be off by 2, so a red of 12 to 16 passes for 14 and small rounding
// differences in the rendered frame do not fail a test.
bool Near(const QColor &colour, int r, int g, int b)
{
    return std::abs(colour.red() - r) <= 2 && std::abs(colour.green() - g) <= 2 && std::abs(colour.blue() - b) <= 2;
}

} // namespace

// Plug-ins.

TEST_F(MainCanvasTest, WithNoPluginLoadedAResourceFileIsNotEvenOpened)
{
    const QString lmpr = WriteFixtureResource("area", QSize(8, 8), Qt::red);
    TestCanvas canvas(appFolder);
    // A non-null start value, so that the null found afterwards must have come from the call.
    IStagelinkPlugin *found = reinterpret_cast<IStagelinkPlugin *>(1);
    EXPECT_FALSE(OpensFile(lmpr, [&] { found = canvas.FindPluginForFile(lmpr); }));
    EXPECT_EQ(found, nullptr);
}

TEST_F(MainCanvasTest, AResourceFindsItsPluginByKeyWhateverTheCaseAndSlashesOrByType)
{
    InstallFixturePlugin();
    TestCanvas canvas(appFolder);
    // The key is the plug-in's path in lower case with backslashes, so
    // "/plugins/libEngineFixtureImage.so" ends up as "\plugins\libenginefixtureimage.so". It
    // matches the installed file only if the lookup ignores both differences. The copy passed to
    // the resource file has its backslashes doubled.
    const QString key = (appFolder + "/plugins/libEngineFixtureImage.so").toLower().replace('/', '\\');
    const QString byKey = WriteFixtureResource("key", QSize(8, 8), Qt::red, QString(key).replace('\\', "\\\\"));
    IStagelinkPlugin *plugin = canvas.FindPluginForFile(byKey);
    ASSERT_NE(plugin, nullptr);

    Lumo::IHResourceFile byType;
    // The path names a different library, which leaves the type as the one thing that can lead to
    // the fixture's plug-in.
    byType.pluginPath = "/elsewhere/libOther.so";
    byType.pluginType = "fixtureImage";
    EXPECT_EQ(canvas.FindPlugin(&byType), plugin);
    EXPECT_EQ(canvas.FindPluginForFile(root + "/missing.lmpr"), nullptr);
}

TEST_F(MainCanvasTest, NewAreasTakeTheNextIdsAndTheirTexturesSizeAtTheirPlace)
{
    InstallFixturePlugin();
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    // Set before an area exists, so the lock found on the first area below must have been handed
    // over when it was created.
    canvas.UpdateGlobalLock(true);
    canvas.UpdateGlobalVolume(40);
    const QString lmpr = WriteFixtureResource("area", QSize(320, 240), Qt::red);

    std::unique_ptr<IHD3DAreaUnit> first(canvas.CreateAreaUnit(Settings(), lmpr, 350, 400, 0, nullptr));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), 10000);
    // Without corners the area starts at the given place and takes its texture's size: 350 + 320 =
    // 670 and 400 + 240 = 640.
    EXPECT_EQ(Corners(*first), Rectangle(350, 400, 670, 640));
    EXPECT_TRUE(first->GetState()->globalLocked);
    EXPECT_FALSE(first->EnabledDrawLine());
    EXPECT_FALSE(first->EnabledBackgrounp());
    EXPECT_TRUE(first->GetUniqUuid().startsWith('{') && first->GetUniqUuid().endsWith('}'));

    // Given corners override both the place and the texture's size: the same call with 350, 400
    // and a 320 x 240 texture now yields 10, 20 to 110, 70.
    DirectX::XMFLOAT4X4 corners = Quad(10, 20, 110, 70);
    std::unique_ptr<IHD3DAreaUnit> second(canvas.CreateAreaUnit(Settings(), lmpr, 350, 400, 0, &corners));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetId(), 10001);
    EXPECT_EQ(Corners(*second), Rectangle(10, 20, 110, 70));
    EXPECT_NE(second->GetUniqUuid(), first->GetUniqUuid());
    // These units belong to the test and were not put in the canvas's list, so their texture
    // threads are stopped here before the smart pointers delete them.
    first->ExitUpdateTextrueThread();
    second->ExitUpdateTextrueThread();
}

TEST_F(MainCanvasTest, AUnitThatCannotBeInitialisedIsCountedUntilOneIs)
{
    InstallFixturePlugin();
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    const QString good = WriteFixtureResource("good", QSize(16, 16), Qt::red);
    const QString bad = WriteFixtureResource("bad", QSize(16, 16), Qt::red);
    ASSERT_TRUE(QFile::remove(root + "/bad.png")); // the fixture's unit then fails to initialise

    EXPECT_EQ(canvas.CreateAreaUnit(Settings(), bad, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(canvas.CreateAreaUnit(Settings(), bad, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(canvas.GetUnitInitFailures(), 2);
    std::unique_ptr<IHD3DAreaUnit> unit(canvas.CreateAreaUnit(Settings(), good, 0, 0, 0, nullptr));
    ASSERT_NE(unit, nullptr);
    // One success clears the whole count, from 2 straight to 0, so the number means failures in a
    // row and not failures in total.
    EXPECT_EQ(canvas.GetUnitInitFailures(), 0);
    unit->ExitUpdateTextrueThread();
}

// Insertion and deletion.

TEST_F(MainCanvasTest, InsertedUnitsGoBeforeOrAfterTheirOffsetOrToTheBottomOrTop)
{
    // Units run from bottom to top in the list. Offset 0 matches none of the ids 1 to 3 and stands
    // for an end of the list: the bottom when inserting before, the top when inserting after. The
    // new units 7 and 8 keep their own order in all four cases.
    struct Case {
        int offsetId;
        bool after;
        std::vector<int> expected;
    } cases[] = {
        {2, false, {1, 7, 8, 2, 3}},
        {2, true, {1, 2, 7, 8, 3}},
        {0, false, {7, 8, 1, 2, 3}},
        {0, true, {1, 2, 3, 7, 8}},
    };
    for (const Case &c : cases) {
        TestCanvas canvas(appFolder);
        canvas.SetUnitItems({new IHD3DAreaUnit(1), new IHD3DAreaUnit(2), new IHD3DAreaUnit(3)});
        std::vector<IHD3DAreaUnit *> announced;
        // Both start values differ from what the case expects, so the checks below pass only if
        // the signal was really emitted with the right arguments.
        int announcedOffset = -1;
        bool announcedAfter = !c.after;
        QObject::connect(&canvas, &Lumo::HD3DMainWindows::InsertUnitItemsSignal,
                         [&](std::shared_ptr<std::vector<IHD3DAreaUnit *>> items, int offsetId, bool after) {
                             announced = *items;
                             announcedOffset = offsetId;
                             announcedAfter = after;
                         });
        std::vector<IHD3DAreaUnit *> items = {new IHD3DAreaUnit(7), new IHD3DAreaUnit(8)};
        canvas.InsertUnits(&items, c.offsetId, c.after);
        EXPECT_EQ(UnitIds(canvas), c.expected) << "offset " << c.offsetId << " after " << c.after;
        EXPECT_EQ(announced, items);
        EXPECT_EQ(announcedOffset, c.offsetId);
        EXPECT_EQ(announcedAfter, c.after);
    }
}

TEST_F(MainCanvasTest, AnInsertedUnitsSelectionReachesTheCanvasQueued)
{
    TestCanvas canvas(appFolder);
    std::vector<IHD3DAreaUnit *> items = {new IHD3DAreaUnit(7)};
    canvas.InsertUnits(&items, 0, true);
    // The spy is attached after the insertion, so it counts just what the emit below causes.
    QSignalSpy relayed(&canvas, &Lumo::HD3DWindows::AreaSelectedStateChangedSignal);
    emit items[0]->SelectedStateChangedSignal(7, true, true);
    // A direct connection would have relayed the signal within the emit. Since it is queued,
    // nothing arrives until the wait below runs the event loop.
    EXPECT_EQ(relayed.count(), 0) << "queued";
    ASSERT_TRUE(relayed.wait(TestPatience::EffectMs));
    EXPECT_EQ(relayed.at(0), (QList<QVariant>{7, true, true}));
}

TEST_F(MainCanvasTest, ADelayedDeletionFadesOutOnlyBelowHalfASecondAndIsNotRestarted)
{
    TestCanvas canvas(appFolder);
    auto *quick = new FadingArea(1);
    auto *slow = new FadingArea(2);
    // Selected beforehand so that the later check shows the deletion itself clearing the
    // selection.
    quick->SetSelected(true);
    canvas.SetUnitItems({quick, slow});
    // Either side of the 500 ms limit: 300 asks for a fade with mode -1, while 600 asks for none.
    // Both still enter state 1 and lose their selection.
    canvas.DeleteArea(1, 300);
    canvas.DeleteArea(2, 600);
    EXPECT_EQ(quick->fades, std::vector<int>{-1});
    EXPECT_TRUE(slow->fades.empty());
    for (FadingArea *unit : {quick, slow}) {
        EXPECT_EQ(unit->DelayDeletedState(), 1);
        EXPECT_FALSE(unit->GetSelected());
    }
    EXPECT_EQ(UnitIds(canvas), (std::vector<int>{1, 2})) << "they stay until their deletion has run";

    // State 2 stands in for a deletion that has moved past its start. The id -1 then addresses
    // every unit, and this one must keep its state and get no second fade.
    quick->DelayDeletedState(2);
    canvas.DeleteArea(-1, 300);
    EXPECT_EQ(quick->DelayDeletedState(), 2) << "a deletion under way is not restarted";
    EXPECT_EQ(quick->fades.size(), 1u);
}

TEST_F(MainCanvasTest, ASourceAreaStaysFlaggedWhileMirroredAndGoesWithItsLastMirror)
{
    TestCanvas canvas(appFolder);
    auto *source = new IHD3DAreaUnit(10000);
    auto *mirror = new IHD3DAreaUnit(10001);
    auto *other = new IHD3DAreaUnit(10002);
    // Makes 10001 a mirror of 10000; the third unit has no relation and shows that unconnected
    // units are left alone.
    mirror->SetRelateId(10000);
    canvas.SetUnitItems({source, mirror, other});

    // The source still has a mirror that needs it, so deleting it merely sets its flag: it stays
    // in the list and nothing becomes pending.
    canvas.DeleteArea(10000, 0);
    EXPECT_EQ(UnitIds(canvas), (std::vector<int>{10000, 10001, 10002}));
    EXPECT_TRUE(source->DeletedFlag());
    EXPECT_TRUE(canvas.pendingDeletion.empty());

    canvas.DeleteArea(10001, 0);
    EXPECT_EQ(UnitIds(canvas), std::vector<int>{10002});
    // Removing the last mirror also takes the flagged source, in that order: the mirror comes
    // before the source it depends on.
    EXPECT_EQ(canvas.pendingDeletion, (Lumo::HD3DWindows::UnitList{mirror, source}));

    canvas.DeleteArea(12345, 0);
    EXPECT_EQ(UnitIds(canvas), std::vector<int>{10002}) << "an unknown id changes nothing";
    // With -1 the remaining unit 10002 goes as well, which brings the pending list from 2 to 3.
    canvas.DeleteArea(-1, 0);
    EXPECT_TRUE(canvas.GetUnitItems().empty());
    EXPECT_EQ(canvas.pendingDeletion.size(), 3u);
}

// Simulated units.

TEST_F(MainCanvasTest, SimulatedScreenUnitsGoWithTheirOwnerAndTheFrameDeletesThem)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    DirectX::XMFLOAT4X4 corners = Quad(300, 300, 1260, 840);
    Lumo::HSimulativeScreenUnit *screen = canvas.CreateSimulativeScreenUnit(7, &corners);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Corners(*screen), Rectangle(300, 300, 1260, 840));
    EXPECT_TRUE(screen->EnabledDrawLine());
    EXPECT_TRUE(screen->EnabledBackgrounp());
    // Its own id is 70001 and its owner is screen 7, so a removal by id 7 has to match the owner
    // as well as the id.
    auto *part = new Lumo::HSimulativeScreenUnit(70001, "");
    part->SetOwnerScreenId(7);
    auto *unrelated = new Lumo::HSimulativeScreenUnit(8, "");
    canvas.AddSimulativeScreenUnits({screen, nullptr, part, unrelated});
    // Four entries were passed and the null one is dropped.
    EXPECT_EQ(canvas.GetSimulativeScreenUnits().size(), 3u);
    EXPECT_EQ(canvas.FindSimulativeScreenUnit(70001), part);

    // A QPointer turns null when its object is deleted, so it can be tested without touching a
    // unit that may be gone.
    QPointer<QObject> gone(part);
    canvas.RemoveSimulativeScreenUnits(7);
    EXPECT_EQ(canvas.GetSimulativeScreenUnits(), std::vector<Lumo::HSimulativeScreenUnit *>{unrelated});
    EXPECT_FALSE(gone.isNull()) << "the next frame deletes them";
    // Removal just takes the units out of the list; the actual deletion waits for this frame.
    // Pointers to them must not be used after it.
    canvas.UpdateFrame(0, false);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(MainCanvasTest, SimulatedAreaUnitsAreFoundLastFirstAndTakeTheTitleSwitch)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    DirectX::XMFLOAT4X4 corners = Quad(400, 400, 600, 500);
    IHD3DAreaUnit *first = canvas.CreateSimulativeAreaUnit(5, &corners);
    IHD3DAreaUnit *second = canvas.CreateSimulativeAreaUnit(5, &corners);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->EnabledDrawLine());
    canvas.AddSimulativeAreaUnits({first, second});
    // Both units have id 5 and the search runs from the end, so the one added last wins.
    EXPECT_EQ(canvas.FindSimulativeAreaUnit(5), second);
    EXPECT_EQ(canvas.FindSimulativeAreaUnit(6), nullptr);
    canvas.RemoveSimulativeAreaUnits(-1);
    EXPECT_TRUE(canvas.GetSimulativeAreaUnits().empty());
    canvas.UpdateFrame(0, false);
}

TEST_F(MainCanvasTest, ResourceChangesReachTheirAreasOnly)
{
    TestCanvas canvas(appFolder);
    struct Reloading : IHD3DAreaUnit {
        using IHD3DAreaUnit::IHD3DAreaUnit;
        // The comma expression notes the arguments and then reports success, without reloading
        // anything.
        bool Reload(bool keep, bool paused) override { return calls.emplace_back(keep, paused), true; }
        void SyncTextureResourceViews(int format, int width, int, ID3D11ShaderResourceView **, int, int, int,
                                      int) override
        {
            synced.emplace_back(format, width);
        }
        std::vector<std::pair<bool, bool>> calls;
        std::vector<std::pair<int, int>> synced;
    };
    auto *shows = new Reloading(1);
    auto *other = new Reloading(2);
    shows->ResourceId("res-a");
    other->ResourceId("res-b");
    // Links this area to the area with id 1, which decides who receives the texture views further
    // down.
    other->SetRelateId(1);
    canvas.SetUnitItems({shows, other});
    canvas.SetPaused(true);
    canvas.ReloadResource("res-a", false);
    // The first value is the argument of the call, the second is the canvas's own paused flag, set
    // just above.
    EXPECT_EQ(shows->calls, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(other->calls.empty());
    // The leading 1 is the id of the source area. Views go to the areas related to it and not to
    // the source itself, so 'other' is synchronised and 'shows' is not.
    canvas.SyncTextureResourceViews(1, 87, 640, 480, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(other->synced, (std::vector<std::pair<int, int>>{{87, 640}})) << "format before size";
    EXPECT_TRUE(shows->synced.empty());
}

// Frames.

TEST_F(MainCanvasTest, AFinishedDelayedDeletionIsReportedEveryFrame)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    canvas.SetUnitItems({new DeletionDoneUnit(10003), new RecordingUnit(10004)});
    QSignalSpy done(&canvas, &Lumo::HD3DMainWindows::ImmediatelyDeleteSignal);
    canvas.UpdateFrame(1000, false);
    canvas.UpdateFrame(2000, false);
    // The canvas reports the unit but does not take it out, so the signal repeats with each frame.
    // A receiver has to cope with the same id arriving more than once.
    ASSERT_EQ(done.count(), 2);
    EXPECT_EQ(done.at(1).at(0).toInt(), 10003);
}

TEST_F(MainCanvasTest, AHeldDeviceLockSkipsTheDrawingButUnitsStillLeave)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    auto gate = std::make_shared<GateGrace>();
    // Puts the grace period under the test's control: it lasts until the gate is opened, not for a
    // real half second.
    canvas.leavingUnits.SetGraceWait(gate);
    auto *drawn = new RecordingUnit(10000);
    auto *leaving = new RecordingUnit(10001);
    // Copied out now because the leaving unit may be destroyed while its record is still being
    // checked.
    auto drawnRecord = drawn->record, leavingRecord = leaving->record;
    canvas.SetUnitItems({drawn, leaving});
    canvas.DeleteArea(10001, 0);
    QSignalSpy left(&canvas, &Lumo::HD3DMainWindows::DeleteUnitItemsSignal);
    {
        // With the lock held on another thread, the frame has to skip its drawing. If it waited
        // for the lock instead, the test would hang, as the holder lets go at the end of this
        // block.
        LockHolder upload(*canvas.deviceLock);
        canvas.UpdateFrame(1000, false);
    }
    EXPECT_EQ(drawnRecord->renders, 0);
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 10001);
    ASSERT_TRUE(gate->WaitUntilWaiting());
    EXPECT_EQ(gate->Asked(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(500)});
    // Between the two steps of leaving: the unit has been told to stop, but it is not destroyed
    // until the 500 ms grace is over.
    EXPECT_EQ(leavingRecord->exits, 1);
    EXPECT_FALSE(leavingRecord->destroyed);
    gate->Open();

    // With the lock free again the next frame draws, so a skipped frame leaves nothing behind that
    // blocks later ones.
    canvas.UpdateFrame(2000, false);
    EXPECT_EQ(drawnRecord->renders, 1);
}

TEST_F(MainCanvasTest, DestroyingTheCanvasDestroysTheUnitsStillWaitingToLeave)
{
    // Gate and record live outside the block because both are examined after the canvas has been
    // destroyed.
    auto gate = std::make_shared<GateGrace>();
    std::shared_ptr<UnitRecord> record;
    {
        TestCanvas canvas(appFolder);
        ASSERT_EQ(Init(canvas), S_OK);
        canvas.leavingUnits.SetGraceWait(gate);
        auto *unit = new RecordingUnit(10000);
        record = unit->record;
        canvas.SetUnitItems({unit});
        canvas.DeleteArea(10000, 0);
        canvas.UpdateFrame(1000, false);
        // Makes sure that the unit is in its grace period when the canvas goes. The gate is not
        // opened here, so the canvas's destructor has to deal with the waiting unit itself.
        ASSERT_TRUE(gate->WaitUntilWaiting());
        EXPECT_FALSE(record->destroyed);
    }
    EXPECT_TRUE(record->destroyed) << "no unit outlives its canvas";
    EXPECT_FALSE(gate->GaveUp());
}

TEST_F(MainCanvasTest, WithTheScreenOffOnlyAnActiveRubberBandIsDrawnOnTheClearColour)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    auto *area = new RecordingUnit(10000);
    auto record = area->record;
    canvas.SetUnitItems({area});
    canvas.SetScreenOff(true);
    canvas.UpdateFrame(1000, false);
    EXPECT_EQ(record->renders, 0);
    QImage frame = D3D11Test::LastPresentedFrame(TestWindowHandle());
    // The centre shows the bare clear colour, so the area left no trace in the frame either.
    EXPECT_TRUE(Near(frame.pixelColor(320, 180), 14, 16, 19)) << frame.pixelColor(320, 180).name().toStdString();

    DirectX::XMFLOAT4X4 band = Quad(100, 100, 200, 200);
    canvas.rubberBand->UpdateAreaSize(&band, true, false);
    canvas.rubberBand->EnabledBackgrounp(true);
    canvas.movedSincePress = canvas.rubberBandArmed = canvas.rubberBandShown = true;
    // Press point and current point coincide, which gives the band no extent. It must stay undrawn
    // even though its quad measures 100 x 100 and its flags are set.
    canvas.pressPoint = POINTF{100, 100};
    canvas.currentPoint = POINTF{100, 100};
    canvas.UpdateFrame(2000, false);
    frame = D3D11Test::LastPresentedFrame(TestWindowHandle());
    EXPECT_TRUE(Near(frame.pixelColor(150, 150), 14, 16, 19)) << "a band without extent is not drawn";

    // The drag now spans 100 to 200 both ways, so the band is drawn: cyan at its middle, 150, 150,
    // and still the clear colour at 320, 180 outside it.
    canvas.currentPoint = POINTF{200, 200};
    canvas.UpdateFrame(3000, false);
    frame = D3D11Test::LastPresentedFrame(TestWindowHandle());
    EXPECT_TRUE(Near(frame.pixelColor(150, 150), 0, 255, 255)) << frame.pixelColor(150, 150).name().toStdString();
    EXPECT_TRUE(Near(frame.pixelColor(320, 180), 14, 16, 19));
    EXPECT_EQ(record->renders, 0);
}

TEST_F(MainCanvasTest, TheFrameRateComesFromWindowsOfAboutASecond)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    constexpr qint64 kFrame = 50'000'000; // 20 frames per second
    qint64 frame = 0;
    // Frames 0 to 20 end at exactly 1.0 s. A window closes when more than a second has passed, so
    // the initial value of 60 still stands.
    for (; frame < 21; ++frame)
        canvas.UpdateFrame(frame * kFrame, false);
    EXPECT_EQ(canvas.GetRenderFPS(), 60) << "the window is not complete yet";
    canvas.UpdateFrame(frame++ * kFrame, false);
    // Frame 0 opened the window and is counted too: 22 / 1.05 is 20.95, rounded to 21. Later
    // windows start from the previous one's last frame and so count 21 frames over the same 1.05
    // s, which gives 20.
    EXPECT_EQ(canvas.GetRenderFPS(), 21) << "22 frames in 1.05 s";
    for (int k = 0; k < 20; ++k)
        canvas.UpdateFrame(frame++ * kFrame, false);
    EXPECT_EQ(canvas.GetRenderFPS(), 21) << "20 frames make exactly a second, not more";
    canvas.UpdateFrame(frame++ * kFrame, false);
    EXPECT_EQ(canvas.GetRenderFPS(), 20) << "21 frames in 1.05 s";
}

// Screenshots.

TEST_F(MainCanvasTest, AScreenshotFitsTheAreasIntoTheImageAndSelectsThemAgain)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas, 1920, 1080), S_OK);
    auto *area = new IHD3DAreaUnit(10000);
    ASSERT_TRUE(area->Init(nullptr, 1920, 1080, canvas.d3d.device, canvas.d3d.context, canvas.deviceLock, 0));
    DirectX::XMFLOAT4X4 corners = Quad(400, 300, 500, 350);
    area->UpdateAreaSize(&corners, true, false);
    area->UpdateBackColor(DirectX::XMFLOAT4(1, 0, 0, 1));
    area->EnabledBackgrounp(true);
    area->SetSelected(true);
    canvas.SetUnitItems({area});
    // Zoom and scrolling must not affect the picture: the positions expected below follow from the
    // area's corners and the image size alone.
    canvas.SetScale(0.5f);
    canvas.ScrollEvent(30, 40);

    const QString path = root + "/shot.png";
    ASSERT_TRUE(canvas.SaveScreenshot(path));
    const QImage shot(path);
    ASSERT_EQ(shot.size(), QSize(1920, 1080));
    // A threshold, not an exact match, so that slight blending does not matter; the black surround
    // is far below it.
    const auto red = [&](int x, int y) { return shot.pixelColor(x, y).red() > 200; };
    // 100 x 50 scaled by 19.2 is 1920 x 960, centred: rows 60 to 1019.
    for (int x : {2, 960, 1917})
        EXPECT_TRUE(red(x, 540)) << x;
    // Probes a few pixels inside and outside the edges. The height would allow a factor of 21.6,
    // but the width limits it to 19.2, leaving (1080 - 960) / 2 = 60 black rows above and below.
    EXPECT_TRUE(red(960, 64));
    EXPECT_TRUE(red(960, 1015));
    EXPECT_FALSE(red(960, 55));
    EXPECT_FALSE(red(960, 1025));
    // The surround is pure black and not the canvas's clear colour of 14, 16, 19.
    EXPECT_EQ(shot.pixelColor(960, 20), QColor(0, 0, 0));
    EXPECT_TRUE(area->GetSelected());
    area->ExitUpdateTextrueThread();
}

TEST_F(MainCanvasTest, AScreenshotOfNoOperableAreaIsABlackSquareAndFalse)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    auto *deleted = new IHD3DAreaUnit(10000);
    // A flagged area is still in the list but does not count as operable, so the screenshot has
    // nothing to fit.
    deleted->DeletedFlag(true);
    canvas.SetUnitItems({deleted});
    const QString path = root + "/empty.png";
    // False does not mean that no file was written: a black image of 240 x 240 is saved all the
    // same.
    EXPECT_FALSE(canvas.SaveScreenshot(path));
    const QImage shot(path);
    EXPECT_EQ(shot.size(), QSize(240, 240));
    EXPECT_EQ(shot.pixelColor(120, 120), QColor(0, 0, 0));
}
