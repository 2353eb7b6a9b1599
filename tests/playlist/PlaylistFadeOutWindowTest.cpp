// A playlist entry's fade-out as the render window draws it: half-way through
// the fade-out the entry shows half as strongly over the backdrop, and the
// next entry comes up whole.
#include "AreaUnitFixtures.h"
#include "CopiedPlugin.h"
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HPlayingListAreaStateModel.h"

#include "plugin/IStagelinkPlugin.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>
#include <LookCanvasWindow.h>

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartNs = 6'000'000 * kNsPerMs;
const QSize kCanvas(64, 48);
// Inside the area, which takes the right half; the left half shows the backdrop.
const QPoint kInside(48, 24);
const QPoint kBackdrop(8, 24);

HWND Canvas()
{
    return reinterpret_cast<HWND>(0x7156);
}

class PlaylistFadeOutInARenderWindow : public ::testing::Test
{
protected:
    void SetUp() override { D3D11Test::KeepPresentedFrames(Canvas()); }
    void TearDown() override { D3D11Test::Reset(); }

    QString CurrentItem() { return static_cast<HPlayingListAreaStateModel *>(unit->GetState())->currentItemId; }

    // Frames every 100 ms up to `ms`; then frames at `ms` until `shows` holds.
    bool ShowsAt(qint64 ms, const std::function<bool(const QImage &)> &shows)
    {
        for (; drawnMs < ms; drawnMs = std::min(drawnMs + 100, ms))
            FrameAt(drawnMs);
        return QTest::qWaitFor(
            [&] {
                FrameAt(ms);
                last = D3D11Test::LastPresentedFrame(Canvas());
                return !last.isNull() && shows(last);
            },
            TestPatience::EffectMs);
    }

    void FrameAt(qint64 ms)
    {
        clock.Set(kStartNs + ms * kNsPerMs);
        window->UpdateFrame(kStartNs + ms * kNsPerMs, false);
    }

    FakeClock clock{kStartNs};
    CopiedPlugin queuemod{LUMO_QUEUEMOD, "composite resource"};
    std::unique_ptr<LookCanvasWindow> window;
    Lumo::IHD3DAreaUnitBase *unit = nullptr;
    QImage last;
    qint64 drawnMs = 0;
};

} // namespace

TEST_F(PlaylistFadeOutInARenderWindow, HalfWayThroughTheFadeOutTheEntryIsHalfAsOpaque)
{
    ASSERT_TRUE(queuemod.plugin);
    Entry red{WritePictureEntry(WritePicture(QSize(32, 48), Qt::red)), 4000};
    red.fadeOut = 1;
    red.fadeOutTime = 2;
    const QString playlist = WritePlaylist({red, {WritePictureEntry(WritePicture(QSize(32, 48), Qt::blue)), 4000}});
    // Loaded through the plug-in, the list names it, so that the window finds it.
    const QSharedPointer<Lumo::IHResourceFile> named = queuemod.plugin->LoadIHResourceFile(playlist);
    ASSERT_TRUE(named && named->Save(playlist));

    window = std::make_unique<LookCanvasWindow>(Canvas(), kCanvas, TestEnvironment::AppDir());
    ASSERT_EQ(window->Start(), S_OK);
    unit = window->CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 1, playlist, 0);
    ASSERT_NE(unit, nullptr);
    DirectX::XMFLOAT4X4 corners(32, 0, 0, 1, 64, 0, 0, 1, 64, 48, 0, 1, 32, 48, 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window->SetUnitItems({unit});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    FrameAt(0);

    ASSERT_TRUE(ShowsAt(1000, [](const QImage &frame) { return qRed(frame.pixel(kInside)) > 200; }));
    const int whole = qRed(last.pixel(kInside));
    const int backdrop = qRed(last.pixel(kBackdrop));
    // The fade-out begins 2 s before the entry's end, at 2000 ms; 3000 ms is half-way.
    ASSERT_TRUE(ShowsAt(3000, [](const QImage &) { return true; }));
    EXPECT_EQ(CurrentItem(), "item0");
    EXPECT_NEAR(qRed(last.pixel(kInside)), backdrop + (whole - backdrop) / 2, 4);
    EXPECT_TRUE(ShowsAt(5000, [&](const QImage &frame) {
        return CurrentItem() == "item1" && qBlue(frame.pixel(kInside)) > 200 && qRed(frame.pixel(kInside)) < 40;
    })) << "the next entry shows whole";

    window->SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    delete unit;
}
