/*
 * Checks the state, play control and frame timing of an area unit without drawing anything. Time
 * is fed by hand: a fake clock gives the unit its start, and UpdateFrameTime then moves the pass
 * along in nanoseconds, after which the tests read position, phase and page. Seeks and restarts
 * are posted as events, so a test has to send the posted events before their effect shows in the
 * next values. Tests that reload, or that need a label's buffer, first put the unit on a device;
 * parsing and timing work without one.
 */
#include "AreaUnitFixtures.h"

#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnitBase.h"
#include "resources/IHResourceFile.h"

#include <HSysConfigInfo.h>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using Lumo::IHAreaStateModel;
using Lumo::IHD3DAreaUnitBase;

namespace {

// Frame times are in nanoseconds; this is 5000 seconds, so the offsets the tests add in
// milliseconds are multiplied by kNsPerMs.
constexpr qint64 kStartNs = 5'000'000'000'000;
constexpr qint64 kNsPerMs = 1'000'000;

// The rows are the corners from the top left clockwise, each as x, y, 0, 1.
DirectX::XMFLOAT4X4 Rect(float x, float y, float w, float h)
{
    return DirectX::XMFLOAT4X4(x, y, 0, 1, x + w, y, 0, 1, x + w, y + h, 0, 1, x, y + h, 0, 1);
}

} // namespace

// Construction, Init and the resource file.

TEST(IHD3DAreaUnitBase, DefaultUnitOwnsAnEmptyResourceRecord)
{
    IHD3DAreaUnitBase unit;
    EXPECT_EQ(unit.GetId(), 0);
    EXPECT_TRUE(unit.GetLmprFile().isEmpty());
    ASSERT_NE(unit.getIHResourceFile(), nullptr);
    EXPECT_EQ(unit.GetSourceFileSize(), 0);
    EXPECT_EQ(unit.GetEffectsPath(), "Effects/default.fx");
    EXPECT_EQ(unit.GetVolume(), 60);
    EXPECT_FALSE(unit.Visible());
    // The phase is -1 until a frame time has been given; a playing unit's first frame sets it to
    // 0.
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, -1);
}

TEST(IHD3DAreaUnitBase, InitWithoutContextChangesNothing)
{
    Device device;
    IHD3DAreaUnitBase unit(7, WriteResource(Resource{}).toLocal8Bit().constData());
    // Kept to show that a failing Init leaves before it writes the fade.
    const qint64 fadeBefore = unit.GetState()->fadeTime;
    // The device is there but the context is null, so Init must refuse before it reads the
    // resource. Afterwards SyncShader and Reload have to refuse as well.
    EXPECT_FALSE(unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, device.device, nullptr,
                           std::make_shared<Lumo::HRWLock>(), 500));
    EXPECT_EQ(unit.GetState()->fadeTime, fadeBefore);
    EXPECT_TRUE(unit.ResourceId().isEmpty()) << "the resource must not have been read";
    EXPECT_FALSE(unit.SyncShader());
    EXPECT_FALSE(unit.Reload(true, false));
}

TEST(IHD3DAreaUnitBase, InitTakesAtLeast200MsOfFade)
{
    Device device;
    // Milliseconds go in and nanoseconds are kept: 50 is raised to 200 and becomes 200,000,000,
    // while 500 is above the floor and becomes 500,000,000.
    const struct {
        int fadeMs;
        qint64 wantNs;
    } cases[] = {{50, 200'000'000}, {200, 200'000'000}, {500, 500'000'000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fadeMs);
        IHD3DAreaUnitBase unit(3);
        ASSERT_TRUE(InitOn(unit, device, c.fadeMs));
        EXPECT_EQ(unit.GetState()->fadeTime, c.wantNs);
        EXPECT_EQ(unit.GetState()->areaId, 3);
    }
}

TEST(IHD3DAreaUnitBase, FeatureLevelSetsTheTextureLimits)
{
    // The limits are those Direct3D sets for a feature level. A cap of 0 gives the 11_0 row.
    const struct {
        const char *name;
        D3D_FEATURE_LEVEL cap;
        int dimension;
        int arraySize;
    } cases[] = {{"11_0", D3D_FEATURE_LEVEL(0), 16384, 2048}, {"10_1", D3D_FEATURE_LEVEL_10_1, 8192, 512}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Device device(c.cap);
        ProbeUnit unit(1);
        ASSERT_TRUE(InitOn(unit, device));
        EXPECT_EQ(unit.MaxTextureDimension(), c.dimension);
        EXPECT_EQ(unit.MaxTextureArraySize(), c.arraySize);
    }
}

TEST(IHD3DAreaUnitBase, ParseFileReadsTheResource)
{
    Resource resource;
    // A width of zero falls back to 640, and a height of 40000 is cut to 32767. The texture and
    // the tile size must both get the corrected values.
    resource.resolutionWidth = 0;
    resource.resolutionHeight = 40000;
    resource.files = QStringList{"a.png", "b.png"};
    resource.effect = 3;
    const QString path = WriteResource(resource);
    IHD3DAreaUnitBase unit(2, path.toLocal8Bit().constData());
    // Parsing needs neither Init nor a device.
    unit.ParseFile(path);

    const Lumo::CBItemFrame &block = *unit.GetCBItemFrame();
    EXPECT_EQ(block.textureWidth, 640);
    EXPECT_EQ(block.textureHeight, 32767);
    EXPECT_EQ(block.tileWidth, 640);
    EXPECT_EQ(block.tileHeight, 32767);
    EXPECT_EQ(block.effect, 3);
    EXPECT_EQ(unit.ResourceId(), resource.id);
    EXPECT_EQ(unit.GetSourceFileSize(), 2);
    EXPECT_EQ(unit.GetState()->name, resource.name);
    EXPECT_EQ(unit.GetMovePeriod(), 60000);
}

TEST(IHD3DAreaUnitBase, TotalLengthIsSetOnce)
{
    const QString path = WriteResource(Resource{});
    IHD3DAreaUnitBase unit(2, path.toLocal8Bit().constData());
    unit.ParseFile(path);
    EXPECT_EQ(unit.GetMovePeriod(), 60000);
    // A pass length set by hand must survive the next read of the file, which would otherwise put
    // 60000 back.
    unit.SetMovePeriod(10000);
    unit.ParseFile(path);
    EXPECT_EQ(unit.GetMovePeriod(), 10000) << "a second read keeps the pass length";
}

TEST(IHD3DAreaUnitBase, UnreadableResourceKeepsTheOldValues)
{
    const QString path = WriteResource(Resource{});
    IHD3DAreaUnitBase unit(2, path.toLocal8Bit().constData());
    unit.ParseFile(path);
    // The values may be replaced only once the file has been read, so a missing file must not
    // leave the unit half emptied.
    unit.ParseFile(path + ".missing");
    EXPECT_EQ(unit.ResourceId(), Resource{}.id);
}

// State, flags and play control.

TEST(IHD3DAreaUnitBase, NewOffsetMustKeepPartOfTheAreaOnTheCanvas)
{
    Device device;
    IHD3DAreaUnitBase unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    DirectX::XMFLOAT4X4 corners = Rect(0, 0, 100, 50);
    ASSERT_TRUE(unit.UpdateAreaSize(&corners, true, false));
    // The lowest offset is -400 for an area 100 wide: the width plus a margin of 300.
    ASSERT_EQ(unit.GetState()->minOffsetX, -400);

    // A margin of 300 gives offset -100, where the area's right edge is at 0 and nothing is left
    // on the canvas, so the old offset stays. At 301 the offset is -99 and one column remains, so
    // it is taken.
    const struct {
        int margin;
        int wantX;
    } cases[] = {{300, 0}, {301, -99}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.margin);
        IHAreaStateModel record = *unit.GetState();
        record.offsetX = record.minOffsetX + c.margin;
        unit.UpdateAreaState(&record, nullptr);
        EXPECT_EQ(unit.GetState()->offsetX, c.wantX);
        EXPECT_EQ(unit.GetState()->width, 100);
    }
    // The second corner's x has followed the accepted offset: -99 + 100 = 1.
    EXPECT_FLOAT_EQ(unit.GetVertex().m[1][0], 1.0f);
}

TEST(IHD3DAreaUnitBase, FrozenGeometryKeepsOffsetButTakesColours)
{
    Device device;
    IHD3DAreaUnitBase unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    DirectX::XMFLOAT4X4 corners = Rect(0, 0, 100, 50);
    unit.UpdateAreaSize(&corners, true, false);
    IHAreaStateModel record = *unit.GetState();
    // Freezing shuts out the new offset only; the colours and play settings in the same record
    // still apply.
    record.geometryFrozen = true;
    record.offsetX = 200;
    record.alpha = 40;
    // A play count of zero is raised to one.
    record.playTimesNum = 0;
    unit.UpdateAreaState(&record, nullptr);
    EXPECT_EQ(unit.GetState()->offsetX, 0);
    // The record holds alpha in percent and the block as a fraction, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(unit.GetCBItemFrame()->alpha, 0.4f);
    EXPECT_EQ(unit.GetState()->playTimesNum, 1);
}

TEST(IHD3DAreaUnitBase, EmptyRestoreRecordCopiesTheCurrentState)
{
    IHD3DAreaUnitBase unit(1);
    IHAreaStateModel record = *unit.GetState();
    record.luminance = 25;
    IHAreaStateModel restore;
    // The first record is applied before the restore state is filled, so the empty restore record
    // picks up the luminance of 25 that was just set.
    unit.UpdateAreaState(&record, &restore);
    EXPECT_EQ(unit.GetRestoreState()->luminance, 25);

    IHAreaStateModel placed;
    placed.offsetX = 10;
    placed.width = 80;
    placed.contrast = 7;
    // A null first record leaves the state alone. The second one has a size, so it is stored as
    // given and not replaced by the current state.
    unit.UpdateAreaState(nullptr, &placed);
    EXPECT_EQ(unit.GetRestoreState()->width, 80);
    EXPECT_EQ(unit.GetRestoreState()->contrast, 7);
}

TEST(IHD3DAreaUnitBase, VolumeIsTheProductOfBoth)
{
    // Both volumes are percentages, and the result is cut to a whole number: 33 x 50 / 100 = 16.5
    // gives 16.
    const struct {
        int volume;
        int global;
        int want;
    } cases[] = {{60, 100, 60}, {33, 50, 16}, {0, 100, 0}};
    for (const auto &c : cases) {
        IHD3DAreaUnitBase unit;
        unit.UpdateVolume(c.volume);
        unit.UpdateGlobalVolume(c.global);
        EXPECT_EQ(unit.GetVolume(), c.want) << c.volume << " x " << c.global;
    }
}

TEST(IHD3DAreaUnitBase, SwitchPausePlayTogglesOnlyPlayAndPause)
{
    // State 0 plays and 1 is paused, and the call returns the new state. In the states 2 and 5 it
    // returns -1 and changes nothing.
    const struct {
        int from;
        int result;
        int after;
    } cases[] = {{0, 1, 1}, {1, 0, 0}, {5, -1, 5}, {2, -1, 2}};
    for (const auto &c : cases) {
        IHD3DAreaUnitBase unit;
        unit.GetState()->playState = c.from;
        EXPECT_EQ(unit.SwitchPausePlay(), c.result) << c.from;
        EXPECT_EQ(unit.PlayState(), c.after) << c.from;
    }
}

TEST(IHD3DAreaUnitBase, DelayedDeleteRunsThroughItsStates)
{
    IHD3DAreaUnitBase unit;
    unit.GetState()->fadeTime = 200 * kNsPerMs;
    unit.SetDelayDeleteMilliSecond(1000);
    EXPECT_TRUE(unit.Operability());
    // The unit stops taking operations as soon as the deletion is ordered, before its delay has
    // begun.
    unit.DelayDeletedState(1);
    EXPECT_FALSE(unit.Operability());
    const qint64 t0 = kStartNs;
    const qint64 end = t0 + 1000 * kNsPerMs;
    // The first check starts the delay at the time it is given and moves from state 1 to 2, so the
    // end is counted from here and not from the order.
    EXPECT_EQ(unit.CheckDelayDeleteState(t0), 2);
    EXPECT_EQ(unit.CheckDelayDeleteState(end), 2) << "the end time itself still waits";
    // One nanosecond past the delay state 3 begins. It lasts for the fade time of 200 ms, and its
    // last moment still belongs to it.
    EXPECT_EQ(unit.CheckDelayDeleteState(end + 1), 3);
    EXPECT_EQ(unit.CheckDelayDeleteState(end + 200 * kNsPerMs), 3);
    EXPECT_EQ(unit.CheckDelayDeleteState(end + 200 * kNsPerMs + 1), 4);
    // State 4 is reported once. After it the answer is -1 whatever the time, which is why an
    // earlier time can be passed here.
    EXPECT_EQ(unit.CheckDelayDeleteState(end), -1);
    EXPECT_EQ(unit.CheckDelayDeleteState(end), -1);
}

TEST(IHD3DAreaUnitBase, DeletedFlagIsSignalled)
{
    IHD3DAreaUnitBase unit;
    QSignalSpy spy(&unit, &IHD3DAreaUnitBase::DeletedFlagSignal);
    // The signal passes the flag on, and Operability goes false with it.
    unit.DeletedFlag(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(unit.Operability());
}

TEST(IHD3DAreaUnitBase, PlayAfterAFinishedPassSeeksToTheStart)
{
    FakeClock clock(kStartNs);
    IHD3DAreaUnitBase unit(4);
    unit.SetMovePeriod(10000);
    unit.GetState()->playFinishMode = 1;
    // 9960 ms of a 10000 ms pass lies in its last 50 ms, and finish mode 1 ends the pass there.
    unit.UpdateFrameTime(kStartNs + 9960 * kNsPerMs);
    ASSERT_TRUE(unit.GetState()->playFinished);

    // Connected only now, so that it counts just what Play sends.
    QSignalSpy clears(&unit, &IHD3DAreaUnitBase::sigClearDeputySreen);
    unit.Play(0);
    EXPECT_FALSE(unit.GetState()->playFinished);
    ASSERT_EQ(clears.count(), 1);
    EXPECT_EQ(clears.at(0).at(0).toInt(), 4);
    EXPECT_FALSE(clears.at(0).at(1).toBool());
    // Play only posts the seek; until the event is delivered the position has not gone back.
    QCoreApplication::sendPostedEvents();
    EXPECT_DOUBLE_EQ(unit.GetState()->position, 0.0) << "the queued seek went back to the start";
}

// Frame timing and passes.

TEST(IHD3DAreaUnitBase, PositionWrapsAtTheEndOfEachPass)
{
    // The unit takes its start from the clock, so the clock has to be set up before the unit is
    // made.
    FakeClock clock(kStartNs);
    IHD3DAreaUnitBase unit;
    IHAreaStateModel scheduled = *unit.GetState();
    scheduled.playMode = 1; // play for an assigned duration: the pass length
    scheduled.duration = 10000;
    unit.SyncAreaState(&scheduled);
    ASSERT_EQ(unit.GetMovePeriod(), 10000);
    // The first frame comes 12500 ms after the start. One whole pass of 10000 is taken off and
    // 2500 remain.
    unit.UpdateFrameTime(kStartNs + 12500 * kNsPerMs);
    EXPECT_DOUBLE_EQ(unit.GetState()->position, 2500.0);
    EXPECT_DOUBLE_EQ(unit.GetState()->duration, 10000.0);
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, 0);
    EXPECT_EQ(unit.GetCBItemFrame()->beginTime, IHD3DAreaUnitBase::WeekMilliseconds(kStartNs));
}

TEST(IHD3DAreaUnitBase, PauseHoldsThePositionAndPlayGoesOn)
{
    FakeClock clock(kStartNs);
    IHD3DAreaUnitBase unit;
    unit.SetMovePeriod(10000);
    unit.UpdateFrameTime(kStartNs + 3000 * kNsPerMs);
    // The state is set directly, so the frame at 5000 ms is the first to see the pause. The
    // position stays at 3000, the last one played, which is 0.3 of the pass.
    unit.GetState()->playState = 1;
    unit.UpdateFrameTime(kStartNs + 5000 * kNsPerMs);
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, 1);
    EXPECT_FLOAT_EQ(unit.GetCBItemFrame()->progress, 0.3f);
    unit.UpdateFrameTime(kStartNs + 9000 * kNsPerMs);
    EXPECT_DOUBLE_EQ(unit.GetState()->position, 3000.0);

    unit.GetState()->playState = 0;
    // Each paused frame carries the hold on to its own time. Only the 500 ms since the last paused
    // frame at 9000 count, so 3000 becomes 3500.
    unit.UpdateFrameTime(kStartNs + 9500 * kNsPerMs);
    EXPECT_DOUBLE_EQ(unit.GetState()->position, 3500.0);
}

TEST(IHD3DAreaUnitBase, HoldFinishModePausesThenHoldsTheLastFrame)
{
    FakeClock clock(kStartNs);
    ProbeUnit unit(1);
    unit.SetMovePeriod(10000);
    unit.GetState()->playFinishMode = 1;
    // At 9900 ms there are 100 ms left, which is too early for the end. At 9960 only 40 are left,
    // inside the 50 ms in which a pass finishes.
    unit.UpdateFrameTime(kStartNs + 9900 * kNsPerMs);
    EXPECT_FALSE(unit.GetState()->playFinished);
    unit.UpdateFrameTime(kStartNs + 9960 * kNsPerMs);
    EXPECT_TRUE(unit.GetState()->playFinished);
    // Ending on hold uses the same play state as a pause; playFinished is what tells the two
    // apart.
    EXPECT_EQ(unit.PlayState(), 1);
    EXPECT_TRUE(unit.PlayFinish());
    EXPECT_EQ(unit.played, 1);

    // The phase changes with the frame after the end. The progress stays at 9960 / 10000 = 0.996,
    // however late the later frames are.
    unit.UpdateFrameTime(kStartNs + 9980 * kNsPerMs);
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, 3);
    EXPECT_FLOAT_EQ(unit.GetCBItemFrame()->progress, 0.996f);
    unit.UpdateFrameTime(kStartNs + 20000 * kNsPerMs);
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, 3);
    EXPECT_EQ(unit.played, 1);
}

TEST(IHD3DAreaUnitBase, ClearFinishModeClearsTheDeputiesEveryFrame)
{
    FakeClock clock(kStartNs);
    IHD3DAreaUnitBase unit(6);
    unit.SetMovePeriod(1000);
    unit.GetState()->playFinishMode = 2;
    unit.UpdateFrameTime(kStartNs + 990 * kNsPerMs);
    // The spy starts after the pass has ended at 990 ms, so the two signals belong to the two
    // frames that follow.
    QSignalSpy clears(&unit, &IHD3DAreaUnitBase::sigClearDeputySreen);
    unit.UpdateFrameTime(kStartNs + 1000 * kNsPerMs);
    unit.UpdateFrameTime(kStartNs + 1020 * kNsPerMs);
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, 4);
    ASSERT_EQ(clears.count(), 2);
    // The flag is true for a cleared area, where Play sends false.
    EXPECT_TRUE(clears.at(1).at(1).toBool());
}

TEST(IHD3DAreaUnitBase, LoopingPassReportsItsEndOnce)
{
    FakeClock clock(kStartNs);
    ProbeUnit unit(1);
    unit.SetMovePeriod(1000);
    // The first three times fall in the last 50 ms of the first pass and report it once. 1010 and
    // 1500 are in the second pass, and 1970 reports that one.
    for (qint64 ms : {960, 980, 999, 1010, 1500, 1970})
        unit.UpdateFrameTime(kStartNs + ms * kNsPerMs);
    EXPECT_EQ(unit.played, 2) << "once in each pass's last 50 ms";
    EXPECT_EQ(unit.PlayState(), 0);
}

TEST(IHD3DAreaUnitBase, ZeroPassLengthStaysPositive)
{
    IHD3DAreaUnitBase unit;
    unit.SetMovePeriod(0);
    EXPECT_EQ(unit.GetMovePeriod(), 0);
    // The length is kept as 0, so the timing itself has to avoid dividing by it. A NaN position
    // would fail the comparison below too.
    unit.UpdateFrameTime(kStartNs);
    unit.UpdateFrameProgress(10.0f);
    EXPECT_GE(unit.GetState()->position, 0.0);
}

TEST(IHD3DAreaUnitBase, MovingPagesShowThePageUnderTheEffect)
{
    FakeClock clock(kStartNs);
    Resource resource;
    resource.files = QStringList{"1.png", "2.png", "3.png", "4.png"};
    const struct {
        int effect;
        const char *want;
    } cases[] = {{1, " 3/4 "}, {2, " 3/4 "}, {3, " 3/4 "}};
    // 18000 of 60000 ms is 0.3 of the pass, or 1.2 of four pages, and the label must name page 3
    // under each of these effects.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.effect);
        resource.effect = c.effect;
        const QString path = WriteResource(resource);
        ProbeUnit unit(1, path.toLocal8Bit().constData());
        unit.ParseFile(path);
        // A hidden number builds no label, so pageText would stay empty without this.
        unit.ShowPageNumber(true);
        ASSERT_EQ(unit.GetMovePeriod(), 60000);
        unit.UpdateFrameTime(kStartNs + 18000 * kNsPerMs); // x = 0.3 of the pass
        EXPECT_EQ(unit.pageText, c.want);
    }
}

TEST(IHD3DAreaUnitBase, RequestedPageRestartsThePassThere)
{
    FakeClock clock(kStartNs);
    Resource resource;
    resource.effect = 1;
    resource.files = QStringList{"1.png", "2.png", "3.png", "4.png"};
    const QString path = WriteResource(resource);
    ProbeUnit unit(1, path.toLocal8Bit().constData());
    unit.ParseFile(path);
    unit.ShowPageNumber(true);
    // Pages are asked for counting from one, so 2 is index 1 and offset 1/4. The next frame takes
    // the request up.
    unit.UpdateAreaPageIndex(2);
    unit.UpdateFrameTime(kStartNs + 18000 * kNsPerMs);
    EXPECT_EQ(unit.pageText, " 2/4 ");
    EXPECT_EQ(unit.GetCBItemFrame()->pageIndex, 1);
    EXPECT_FLOAT_EQ(unit.GetCBItemFrame()->pageOffset, 0.25f);
    // The same frame time again now lies at the start of the restarted pass. Had the pass gone on,
    // 18000 ms would give page 3.
    unit.UpdateFrameTime(kStartNs + 18000 * kNsPerMs);
    EXPECT_EQ(unit.pageText, " 2/4 ") << "the pass starts again from that page";
}

// The frame timing rebuilds the label only while it is shown, and only when
// its text changes.
TEST(IHD3DAreaUnitBase, MovingPagesRebuildTheLabelOnlyWhenShownAndChanged)
{
    FakeClock clock(kStartNs);
    Device device;
    Resource resource;
    resource.effect = 1;
    resource.files = QStringList{"1.png", "2.png", "3.png", "4.png"};
    const QString path = WriteResource(resource);
    ProbeUnit unit(1, path.toLocal8Bit().constData());
    // The label's block is a device buffer, so this test needs a device where the others only
    // compare the text.
    ASSERT_TRUE(InitOn(unit, device));
    unit.ParseFile(path);
    unit.UpdateFrameTime(kStartNs + 18000 * kNsPerMs);
    EXPECT_EQ(unit.pageText, QString()) << "hidden: no label built";

    unit.ShowPageNumber(true);
    unit.UpdateFrameTime(kStartNs + 18000 * kNsPerMs);
    ASSERT_EQ(unit.pageText, " 3/4 ");
    // The buffer's address stands for the label: a rebuild makes a new one.
    ID3D11Buffer *const label = unit.PageNumberBlock();
    unit.UpdateFrameTime(kStartNs + 19000 * kNsPerMs);
    EXPECT_EQ(unit.PageNumberBlock(), label) << "same page: the label stays";
    // 19000 ms is about 1.27 pages into the pass, still page 3, while 33000 ms is 2.2 pages and
    // gives page 4.
    unit.UpdateFrameTime(kStartNs + 33000 * kNsPerMs);
    EXPECT_EQ(unit.pageText, " 4/4 ");
    EXPECT_NE(unit.PageNumberBlock(), label);
}

// A jump to a page: at once without an effect, at the next frame under the
// four moving effects, never under any other effect value.
TEST(IHD3DAreaUnitBase, PageJumpsByEffect)
{
    FakeClock clock(kStartNs);
    const struct {
        int effect;
        int pageIndex;
    } cases[] = {{0, 2}, {1, 2}, {4, 2}, {5, 0}, {-1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.effect);
        Resource resource;
        resource.effect = c.effect;
        resource.files = QStringList{"1.png", "2.png", "3.png", "4.png"};
        const QString path = WriteResource(resource);
        ProbeUnit unit(1, path.toLocal8Bit().constData());
        unit.ParseFile(path);
        unit.UpdateAreaPageIndex(3);
        // The moving effects take the jump up here; without an effect it has already been made.
        unit.UpdateFrameTime(kStartNs);
        EXPECT_EQ(unit.GetCBItemFrame()->pageIndex, c.pageIndex);
    }
}

// A play state outside 0 to 2 leaves the phase and the times alone, but every
// frame still keeps the pass up: position, total length and the end test.
TEST(IHD3DAreaUnitBase, AnyOtherPlayStateStillKeepsThePassUp)
{
    FakeClock clock(kStartNs);
    ProbeUnit unit(1);
    unit.GetState()->playMode = 1; // an assigned duration: the record shows the pass length
    unit.SetMovePeriod(20000);
    unit.UpdateFrameTime(kStartNs + 12500 * kNsPerMs);
    ASSERT_DOUBLE_EQ(unit.GetState()->position, 12500.0);
    // A value outside the known states. From here the played time stays at 12500 ms, although the
    // frames go on.
    unit.GetState()->playState = 3;
    unit.SetMovePeriod(10000);
    // Zeroed so that the check below shows the frame writing the length again.
    unit.GetState()->duration = 0.0;
    unit.UpdateFrameTime(kStartNs + 13000 * kNsPerMs);
    EXPECT_DOUBLE_EQ(unit.GetState()->position, 2500.0) << "the played time wraps into the new pass";
    EXPECT_DOUBLE_EQ(unit.GetState()->duration, 10000.0);
    EXPECT_EQ(unit.GetCBItemFrame()->playPhase, 0);
    EXPECT_EQ(unit.played, 0);

    // The played time of 12500 ms is 30 ms short of this length, so the end test must fire even
    // though nothing is playing.
    unit.SetMovePeriod(12530);
    unit.UpdateFrameTime(kStartNs + 13500 * kNsPerMs);
    EXPECT_EQ(unit.played, 1) << "30 ms before the end of the pass";
    EXPECT_TRUE(unit.GetState()->playFinished);
}

TEST(IHD3DAreaUnitBase, RepeatStatusCountsThePasses)
{
    ProbeUnit unit;
    unit.GetState()->playMode = 2;
    unit.GetState()->playTimesNum = 3;
    // With three plays wanted, another one follows after the passes 0 and 1. At 2 the third is the
    // last, so the answer is false.
    const struct {
        int passes;
        bool want;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto &c : cases) {
        unit.SetPassCount(c.passes);
        EXPECT_EQ(unit.getRepeatPlayStatus(), c.want) << c.passes;
    }
    // In mode 0 the count plays no part: even with no pass done there is no repeat.
    unit.GetState()->playMode = 0;
    unit.SetPassCount(0);
    EXPECT_FALSE(unit.getRepeatPlayStatus());
}

TEST(IHD3DAreaUnitBase, ReloadRestartsAtTheKeptPosition)
{
    FakeClock clock(kStartNs);
    Device device;
    const QString path = WriteResource(Resource{});
    IHD3DAreaUnitBase unit(1, path.toLocal8Bit().constData());
    ASSERT_TRUE(InitOn(unit, device));
    unit.SetMovePeriod(10000);
    unit.UpdateFrameTime(kStartNs + 4000 * kNsPerMs);
    // The reload keeps the position of 4000 ms and posts the restart.
    ASSERT_TRUE(unit.Reload(true, false));
    unit.UpdateFrameTime(kStartNs + 7000 * kNsPerMs);
    QCoreApplication::sendPostedEvents();
    // The restart has now been delivered, and this frame has the time of the one before it. The
    // position is therefore the kept one, without the 3000 ms that passed in between.
    unit.UpdateFrameTime(kStartNs + 7000 * kNsPerMs);
    EXPECT_DOUBLE_EQ(unit.GetState()->position, 4000.0);
}

// A pass that ended on hold or clear also stands in play state 1, but it is no
// pause: a reload plays it again from the start of its pass, and a paused
// canvas holds it there. The first frame after the reload comes before the
// restart posted for it, where the finished pass's clock would stand in its
// last 50 ms.
TEST(IHD3DAreaUnitBase, ReloadPlaysAFinishedPassAgainFromItsStart)
{
    const struct {
        const char *name;
        int endMode;
        bool canvasPaused;
    } cases[] = {{"held on its last frame", 1, false},
                 {"cleared", 2, false},
                 {"held, the canvas paused", 1, true},
                 {"cleared, the canvas paused", 2, true}};
    FakeClock clock(kStartNs);
    Device device;
    const QString path = WriteResource(Resource{});
    const auto at = [](qint64 ms) { return kStartNs + ms * kNsPerMs; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartNs);
        IHD3DAreaUnitBase unit(1, path.toLocal8Bit().constData());
        ASSERT_TRUE(InitOn(unit, device));
        unit.SetMovePeriod(10000);
        unit.GetState()->playFinishMode = c.endMode;
        unit.UpdateFrameTime(at(0));
        unit.UpdateFrameTime(at(9960));
        // The phase of the finished pass shows from the frame after its end, so one more frame is
        // needed before the check.
        unit.UpdateFrameTime(at(12000));
        ASSERT_EQ(unit.GetCBItemFrame()->playPhase, c.endMode == 1 ? Lumo::PhaseHoldingLastFrame : Lumo::PhaseCleared);
        unit.UpdateFrameTime(at(29900));

        ASSERT_TRUE(unit.Reload(true, c.canvasPaused));
        // 29970 ms is 9970 into a pass counted from the old start, which would finish it again at
        // once if the reload had not already reset it.
        unit.UpdateFrameTime(at(29970));
        QCoreApplication::sendPostedEvents();
        unit.UpdateFrameTime(at(30000));
        EXPECT_FALSE(unit.GetState()->playFinished);
        EXPECT_EQ(unit.PlayState(), c.canvasPaused ? 1 : 0);
        EXPECT_EQ(unit.GetCBItemFrame()->playPhase, c.canvasPaused ? Lumo::PhasePaused : Lumo::PhasePlaying);
        EXPECT_LT(unit.GetState()->position, 100.0) << "from the start of the pass";
        // A paused canvas keeps the pass at its start, so there is no second end to wait for.
        if (c.canvasPaused)
            continue;
        // Counted from the frame at 29970, this is 9930 ms into the pass with 70 left. The next
        // frame is 9970 ms in, inside the last 50.
        unit.UpdateFrameTime(at(39900));
        EXPECT_FALSE(unit.GetState()->playFinished) << "the whole pass plays";
        unit.UpdateFrameTime(at(39940));
        EXPECT_TRUE(unit.GetState()->playFinished) << "and ends as the first did";
    }
}

// A reload plays the area unless the canvas or the area itself (Space) is paused.
TEST(IHD3DAreaUnitBase, ReloadKeepsTheAreasOwnPause)
{
    const struct {
        const char *name;
        bool areaPaused;
        bool canvasPaused;
        int want;
    } cases[] = {{"playing", false, false, 0},
                 {"canvas paused", false, true, 1},
                 {"area paused", true, false, 1},
                 {"both paused", true, true, 1}};
    FakeClock clock(kStartNs);
    Device device;
    const QString path = WriteResource(Resource{});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IHD3DAreaUnitBase unit(1, path.toLocal8Bit().constData());
        ASSERT_TRUE(InitOn(unit, device));
        if (c.areaPaused) {
            // The area's own pause puts it in play state 1 without finishing the pass. That is
            // what makes the reload keep it, while a pass held at its end is played again.
            ASSERT_EQ(unit.SwitchPausePlay(), 1);
        }
        ASSERT_TRUE(unit.Reload(true, c.canvasPaused));
        EXPECT_EQ(unit.PlayState(), c.want);
    }
}
