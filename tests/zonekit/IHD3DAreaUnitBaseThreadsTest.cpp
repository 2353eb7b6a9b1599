/*
 * Starts, stops and restarts an area unit's texture threads and image-list thread, and checks
 * which callbacks fire, what is logged and that no work outlives a stop. The callbacks write into
 * a Received, whose fields are atomic because the test polls them with Eventually. The usual order
 * is StartUpdateTextrueThread, SignalNewFrame, a wait for the effect, then
 * ExitUpdateTextrueThread. Later tests set image-list loads, clears and reloads against rendering,
 * uploads and pauses, using atomics to make the threads meet at the wanted moment.
 */
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"

#include "RefusedThreadStarts.h"
#include "TestPatience.h"
#include "UploadProbe.h"
#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnitBase.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace AreaUnitFixtures;
using TestPatience::Eventually;
using Lumo::HUpdateTextureHandle;
using Lumo::IHD3DAreaUnitBase;

namespace {

// What the engine's callbacks received.
struct Received {
    std::atomic<int> handles{0};
    std::atomic<int> data{0};
    std::atomic<int> views{0};
    std::atomic<int> lastId{0};
    // Starts at -1 because 0 is the value a test expects to receive; a callback that never ran
    // can't be taken for one that passed 0.
    std::atomic<int> lastPages{-1};
};

void OnHandles(void *user, int id, const HUpdateTextureHandle *, int, int, int pages, int, int)
{
    auto *received = static_cast<Received *>(user);
    received->lastId = id;
    received->lastPages = pages;
    // The count goes up last, so a test that has seen it rise also sees the id and page count of
    // that call.
    ++received->handles;
}

void OnData(void *user, int, int, int, int, void **, int *, int, int)
{
    ++static_cast<Received *>(user)->data;
}

void OnViews(void *user, int, int, int, int, ID3D11ShaderResourceView **, int, int, int, int)
{
    ++static_cast<Received *>(user)->views;
}

} // namespace

TEST(IHD3DAreaUnitBaseThreads, SharedHandlesGoToTheHandleCallbackOnly)
{
    Received received;
    ProbeUnit unit(42);
    unit.shared = true;
    unit.StartUpdateTextrueThread(&received, &OnHandles, &OnData, &OnViews);
    unit.SignalNewFrame();
    ASSERT_TRUE(Eventually([&] { return received.handles > 0; }));
    unit.ExitUpdateTextrueThread();
    EXPECT_EQ(received.lastId, 42);
    EXPECT_EQ(received.lastPages, 0);
    // Checked after the stop, so that a data callback still on its way would have been counted.
    // All three callbacks were given, hence the zero means the unit chose between them.
    EXPECT_EQ(received.data, 0);
    EXPECT_EQ(unit.loaderRuns, 1);
}

TEST(IHD3DAreaUnitBaseThreads, NullCallbacksKeepTheEarlierOnes)
{
    Received received;
    ProbeUnit unit(1);
    unit.shared = true;
    unit.StartUpdateTextrueThread(&received, &OnHandles, &OnData, &OnViews);
    unit.ExitUpdateTextrueThread();
    // The null user pointer must not replace the earlier one either: the count the test waits for
    // lives in received, which the callback reaches only through that pointer.
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit.SignalNewFrame();
    EXPECT_TRUE(Eventually([&] { return received.handles > 0; }));
    unit.ExitUpdateTextrueThread();
}

TEST(IHD3DAreaUnitBaseThreads, DataCallbackNeedsAPicture)
{
    Received received;
    ProbeUnit unit(1);
    unit.StartUpdateTextrueThread(&received, &OnHandles, &OnData, &OnViews);
    unit.SignalNewFrame();
    // Zero counts prove something only if the sync thread had its chance to call. Without this
    // wait the stop could come first and the test would pass for the wrong reason.
    ASSERT_TRUE(unit.WaitForSyncPass());
    unit.ExitUpdateTextrueThread();
    EXPECT_EQ(received.data, 0);
    EXPECT_EQ(received.handles, 0);
}

TEST(IHD3DAreaUnitBaseThreads, StartLogsTheBeginOfPlay)
{
    Resource resource;
    resource.id = "0f4cbd0e6e3a4d8c9c3b2a1908f7e6d5";
    resource.name = "Menu board";
    const QString path = WriteResource(resource);
    ProbeUnit unit(1, path.toLocal8Bit().constData());
    unit.ParseFile(path);
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit.ExitUpdateTextrueThread();
    EXPECT_TRUE(OperationLog().contains(
        "{\"objectType\":\"lmprFile\",\"data\":{\"play\":\"begin\", \"id\":\"0f4cbd0e6e3a4d8c9c3b2a1908f7e6d5\", "
        "\"name\":\"Menu board\"} }"))
        << OperationLog().toStdString();
}

TEST(IHD3DAreaUnitBaseThreads, UnitThatIsNotReadyGetsNoThreadsAndNoRecord)
{
    Resource resource;
    // Differs from the id in the test above, so a record that test left in the log can't be
    // mistaken for one of this unit.
    resource.id = "9a8b7c6d5e4f40312233445566778899";
    const QString path = WriteResource(resource);
    ProbeUnit unit(1, path.toLocal8Bit().constData());
    unit.ParseFile(path);
    unit.initializing = false;
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit.ExitUpdateTextrueThread();
    EXPECT_EQ(unit.loaderRuns, 0);
    EXPECT_FALSE(OperationLog().contains(resource.id));
}

TEST(IHD3DAreaUnitBaseThreads, StoppingANeverStartedUnitOnlyCallsTheHooks)
{
    ProbeUnit unit(1);
    unit.ExitUpdateTextrueThread();
    // Both hooks run once even though there was no thread to end, so code placed in them must cope
    // with a unit that never started.
    EXPECT_EQ(unit.closing, 1);
    EXPECT_EQ(unit.closed, 1);
    EXPECT_EQ(unit.loaderRuns, 0);
    EXPECT_FALSE(unit.UpdateSubTextureThreadState());
}

TEST(IHD3DAreaUnitBaseThreads, StartingAndStoppingManyTimesNeitherHangsNorLeaks)
{
    Received received;
    ProbeUnit unit(1);
    // There is no wait between the signal and the stop, so over 200 rounds the stop can land at
    // different points of the start. The count of 200 loader runs below shows that a stop right
    // behind a start still doesn't skip the loader.
    unit.loopInLoader = true;
    for (int i = 0; i < 200; ++i) {
        unit.StartUpdateTextrueThread(&received, &OnHandles, &OnData, &OnViews);
        unit.SignalNewFrame();
        unit.ExitUpdateTextrueThread();
    }
    EXPECT_EQ(unit.loaderRuns, 200);
    EXPECT_EQ(unit.closed, 200);
}

TEST(IHD3DAreaUnitBaseThreads, SecondStartStopsTheRunningThreadsFirst)
{
    ProbeUnit unit(1);
    unit.loopInLoader = true;
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    // One completed close after two starts: the second start went through a whole stop of the
    // first run before it began its own. The exit below then ends the second run.
    EXPECT_EQ(unit.closed, 1);
    unit.ExitUpdateTextrueThread();
    EXPECT_EQ(unit.loaderRuns, 2);
}

TEST(IHD3DAreaUnitBaseThreads, DestroyingARunningUnitJoinsItsThreads)
{
    // Uses the base class itself, and no exit call comes before the reset, so its destructor alone
    // has to stop and join.
    auto unit = std::make_unique<IHD3DAreaUnitBase>(1);
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit.reset(); // must neither end the process nor hang
    SUCCEED();
}

TEST(IHD3DAreaUnitBaseThreads, ReplacedImageListLoadIsToldToStop)
{
    ProbeUnit unit(1);
    std::atomic<int> finished{0};
    // Ends only when the unit tells it to, so a start that waited for the old load before asking
    // it to stop would hang here. The lambda holds unit and finished by reference, which is why
    // the stop has to come before the test returns.
    const auto endlessLoad = [&] {
        while (unit.ImageListLoadGoesOn())
            std::this_thread::yield();
        ++finished;
    };
    unit.StartImageListThread(endlessLoad);
    unit.StartImageListThread(endlessLoad); // waits for the first one only after asking it to stop
    // Read with no waiting: the second start may return only once the first load has ended, while
    // the second is still running.
    EXPECT_EQ(finished, 1);
    unit.ExitUpdateTextrueThread();
    EXPECT_EQ(finished, 2);
}

TEST(IHD3DAreaUnitBaseThreads, NullViewArrayChangesNothing)
{
    ProbeUnit unit(1);
    // The call is dropped as a whole: neither the 640 by 480 size nor a texture mode is taken over
    // from arguments that came without views.
    unit.SyncTextureResourceViews(5, 640, 480, nullptr, 1, 1, 640, 480);
    EXPECT_EQ(unit.GetAreaTexSize().cx, 0);
    EXPECT_EQ(unit.GetCBItemFrame()->textureMode, 0);
}

TEST(IHD3DAreaUnitBaseThreads, DeletedUnitForwardsPendingViews)
{
    Device device;
    Received received;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    D3D11_TEXTURE2D_DESC desc{320, 200, 1, 1, DXGI_FORMAT_B8G8R8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE, 0, 0};
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(device.device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf()), S_OK);
    Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view;
    ASSERT_EQ(device.device->CreateShaderResourceView(texture.Get(), nullptr, view.GetAddressOf()), S_OK);
    ID3D11ShaderResourceView *views[8] = {view.Get()};

    // Handed over before any thread exists, so the view has to stay pending until the first sync
    // pass. Only the first of the eight slots is filled; the rest are null.
    unit.SyncTextureResourceViews(5, 640, 400, views, 1, 0, 320, 200);
    EXPECT_EQ(unit.GetAreaTexPageSize().cx, 320) << "the tile is the texture behind the first view";
    unit.DeletedFlag(true);
    unit.StartUpdateTextrueThread(&received, &OnHandles, &OnData, &OnViews);
    unit.SignalNewFrame();
    EXPECT_TRUE(Eventually([&] { return received.views > 0; }));
    unit.ExitUpdateTextrueThread();
}

TEST(IHD3DAreaUnitBaseThreads, RefusedThreadsLeaveTheUnitStoppedAndSaySo)
{
    ProbeUnit unit(7);
    {
        RefusedThreadStarts refused;
        unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        // This start reports the refusal through its result, while StartUpdateTextrueThread
        // returns nothing, so its failure shows only in the log and in the loader count.
        EXPECT_FALSE(unit.StartImageListThread([] {}));
    }
    EXPECT_EQ(unit.loaderRuns, 0);
    const QString log = GeneralLog();
    EXPECT_TRUE(log.contains("Could not start the sync thread of area 7")) << log.toStdString();
    EXPECT_TRUE(log.contains("Could not start the image-list thread of area 7")) << log.toStdString();

    // Nothing is left half-started: the next start runs as usual.
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit.ExitUpdateTextrueThread();
    EXPECT_EQ(unit.loaderRuns, 1);
}

TEST(IHD3DAreaUnitBaseThreads, ImageListsTheLoaderStartsNeverOutliveTheStop)
{
    ProbeUnit unit(1);
    unit.imageListsInLoader = true;
    for (int i = 0; i < 100; ++i) {
        // Taken before the start, so the wait below is for a load begun in this pass and not for
        // one left in the count by an earlier pass.
        const int before = unit.imageListLoads;
        unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(Eventually([&] { return unit.imageListLoads > before; }));
        unit.ExitUpdateTextrueThread();
        // There is no grace period after the stop: a load still running at this point, even one
        // about to end, fails the pass.
        ASSERT_EQ(unit.runningImageLists, 0) << "pass " << i;
    }
}

// An image-list load holds the texture lock to its end. The frames of the
// canvas go on meanwhile: the loading unit's moving page number (title and
// label drawn, label rebuilt as the page turns) and the other units alike.
TEST(IHD3DAreaUnitBaseThreads, AnImageListLoadNeverStallsTheFrames)
{
    constexpr qint64 kStartNs = 5'000'000'000'000;
    constexpr qint64 kNsPerMs = 1'000'000;
    FakeClock clock(kStartNs);
    AreaRenderFixtures::Bench bench(40, 40);
    Resource paged;
    paged.effect = 1;
    paged.files = QStringList{"1.png", "2.png", "3.png", "4.png"};
    const QString path = WriteResource(paged);
    ProbeUnit loading(1, path.toLocal8Bit().constData());
    ProbeUnit other(2);
    for (ProbeUnit *unit : {&loading, &other}) {
        ASSERT_TRUE(unit->Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(),
                               bench.canvas.context(), std::make_shared<Lumo::HRWLock>(), 500));
        DirectX::XMFLOAT4X4 corners = AreaRenderFixtures::Corners(0, 0, 40, 40);
        unit->UpdateAreaSize(&corners, true, false);
        unit->EnabledBackgrounp(true);
    }
    loading.ParseFile(path);
    ASSERT_EQ(loading.GetMovePeriod(), 60000);
    loading.ShowAreaTitle(true);
    loading.ShowPageNumber(true);
    ASSERT_TRUE(loading.UpdateAreaTitle("Lobby"));
    ASSERT_TRUE(loading.UpdateAreaPageNum(" 1/4 "));

    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    ASSERT_TRUE(loading.HoldTexturesInImageList(holding, release));
    // The frames may begin only once the load has reported that it holds the lock. Drawn earlier,
    // they would prove nothing about a stall.
    ASSERT_TRUE(Eventually([&] { return holding.load(); }));
    constexpr int kFrames = 5;
    std::atomic<int> frames{0};
    // Rendering has a thread of its own so that a stall shows as a timeout in Eventually instead
    // of hanging the test.
    std::thread render([&] {
        for (int i = 0; i < kFrames; ++i) {
            // Frames fall 10 s apart, at 0, 10, 20, 30 and 40 s; the last one is on page 4, which
            // is where the label check expects \" 4/4 \".
            const qint64 now = kStartNs + i * 10000 * kNsPerMs; // pages 1, 2, 3, 3, 4 of a 60 s pass
            for (ProbeUnit *unit : {&loading, &other}) {
                unit->UpdateFrameTime(now);
                unit->Render(bench.indexBuffers, false);
            }
            ++frames;
        }
    });
    const bool drawn = Eventually([&] { return frames == kFrames; });
    // Copied before the load is released, so the text can only come from frames drawn while the
    // lock was held.
    const QString shownDuringTheLoad = loading.pageText;
    // Has to come before the join: if the frames did stall, the render thread could end only after
    // the load lets go.
    release = true;
    render.join();
    loading.FinishImageList();
    EXPECT_TRUE(drawn) << frames << " of " << kFrames << " frames while the load ran";
    EXPECT_EQ(shownDuringTheLoad, " 4/4 ") << "the label followed the pages";
}

// The texture thread writes a picture of the shown size into the texture in
// place while an entry change clears the area to black from another thread,
// which releases that texture: the upload keeps what it writes alive to its end.
TEST(IHD3DAreaUnitBaseThreads, AClearDuringInPlaceUploadsFreesNoTextureBeingWritten)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    unit.UpdateTexture(picture);
    // A texture of the picture's size must exist before the race, otherwise the first upload would
    // create one instead of writing in place.
    ASSERT_NE(unit.Texture(0), nullptr);

    std::atomic<bool> done{false};
    std::atomic<int> uploads{0};
    std::thread uploader([&] {
        while (!done) {
            unit.UpdateTexture(picture);
            ++uploads;
        }
    });
    // Each clear lands among the uploads: the next one waits for one more upload.
    for (int i = 0; i < 300; ++i) {
        // Read before the clear, so the inner loop waits until an upload has finished after this
        // point. This keeps 300 clears from running through before the uploader gets a turn.
        const int seen = uploads;
        unit.clearBlackTexture();
        while (uploads == seen)
            std::this_thread::yield();
    }
    done = true;
    uploader.join();

    // With the uploader joined, the order is fixed again and the texels can be checked; during the
    // race they could be either red or black.
    unit.clearBlackTexture();
    EXPECT_EQ(D3D11Test::ReadTexture(unit.Texture(0), 0).pixel(5, 5), 0u) << "the clear shows";
    unit.UpdateTexture(picture);
    EXPECT_EQ(QColor(D3D11Test::ReadTexture(unit.Texture(0), 0).pixel(5, 5)), QColor(Qt::red))
        << "the next picture goes into the black texture";
}

namespace {

// Notes the play state in which each start of its texture thread finds it: a
// player that thread makes takes that state.
class StartStateUnit : public IHD3DAreaUnitBase
{
public:
    using IHD3DAreaUnitBase::IHD3DAreaUnitBase;
    void StartUpdateTextrueThread(void *userData, Lumo::SyncTextureSharedHandleProc handleProc,
                                  Lumo::SyncTextureSharedDataProc dataProc,
                                  Lumo::SyncTextureResourceViewProc viewProc) override
    {
        // Noted before the base class is called, since from then on the new thread may already be
        // reading the play state.
        startStates.push_back(PlayState());
        IHD3DAreaUnitBase::StartUpdateTextrueThread(userData, handleProc, dataProc, viewProc);
    }
    std::vector<int> startStates;
};

} // namespace

// A reload's texture thread starts in the play state the reload leaves: a run
// that ended plays again unless a pause stands, and a pause is never lifted
// for a moment.
TEST(IHD3DAreaUnitBaseThreads, AReloadsThreadStartsInThePlayStateItLeaves)
{
    constexpr qint64 kStartNs = 5'000'000'000'000;
    constexpr qint64 kNsPerMs = 1'000'000;
    const struct {
        const char *name;
        int endMode; // 0: the pass has not ended
        bool areaPaused;
        bool canvasPaused;
        // The expected PlayState: 1 if either pause is set, 0 otherwise. How the pass ended
        // doesn't matter, so a run held on its last frame gives 0 without a pause and 1 with the
        // canvas paused.
        int want;
    } cases[] = {{"playing", 0, false, false, 0},
                 {"the canvas paused", 0, false, true, 1},
                 {"the area paused", 0, true, false, 1},
                 {"held on its last frame", 1, false, false, 0},
                 {"held on its last frame, the canvas paused", 1, false, true, 1},
                 {"cleared, the canvas paused", 2, false, true, 1}};
    FakeClock clock(kStartNs);
    Device device;
    const QString path = WriteResource(Resource{});
    const auto at = [](qint64 ms) { return kStartNs + ms * kNsPerMs; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartNs);
        StartStateUnit unit(1, path.toLocal8Bit().constData());
        ASSERT_TRUE(InitOn(unit, device));
        unit.SetMovePeriod(10000);
        UploadProbe::StartAsTheEngineDoes(unit);
        unit.UpdateFrameTime(at(0));
        if (c.endMode != 0) {
            unit.GetState()->playFinishMode = c.endMode;
            // One frame falls 40 ms before the end of the 10000 ms pass and the next 2 s past it,
            // so the unit sees the end go by and finishes in the mode set above.
            unit.UpdateFrameTime(at(9960));
            unit.UpdateFrameTime(at(12000));
            ASSERT_TRUE(unit.GetState()->playFinished);
        }
        if (c.areaPaused) {
            ASSERT_EQ(unit.SwitchPausePlay(), 1);
        }
        ASSERT_TRUE(unit.Reload(true, c.canvasPaused));
        EXPECT_EQ(unit.PlayState(), c.want);
        // One entry from the first start and one from the reload. A third would mean that the
        // reload started the thread more than once, perhaps in a state it then corrected.
        ASSERT_EQ(unit.startStates.size(), 2u);
        // The state after the reload alone isn't enough: a pause lifted at the start and restored
        // afterwards would pass that check, but shows up here.
        EXPECT_EQ(unit.startStates.back(), c.want);
        unit.ExitUpdateTextrueThread();
    }
}
