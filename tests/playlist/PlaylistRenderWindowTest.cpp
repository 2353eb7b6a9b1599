// End to end: a picture, a digital clock and a count made by their own
// plug-ins, put into a playlist through Queuemod's editor, and the playlist
// placed in a render window through the window's plug-in registry; the window
// shows the entries in turn on a driven clock.
#include "AreaUnitFixtures.h"
#include "CopiedPlugin.h"
#include "PlaylistMadeByPlugins.h"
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
#include <memory>

using namespace AreaUnitFixtures;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartNs = 5'000'000 * kNsPerMs;
constexpr int kEntryMs = 2000;
const QSize kCanvas(64, 48);

// The middle of the n-th entry played: the list starts at the first frame, at 0,
// and each entry when the one before it has had its time.
qint64 Middle(int n)
{
    return qint64(n) * kEntryMs + kEntryMs / 2;
}

HWND Canvas()
{
    return reinterpret_cast<HWND>(0x7155);
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Pixels the backdrop does not show.
int DrawnPixels(const QImage &frame)
{
    const QRgb backdrop = frame.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            drawn += frame.pixel(x, y) != backdrop;
    return drawn;
}

class PlaylistInARenderWindow : public ::testing::Test
{
protected:
    void SetUp() override { D3D11Test::KeepPresentedFrames(Canvas()); }
    void TearDown() override { D3D11Test::Reset(); }

    QString CurrentItem() { return static_cast<HPlayingListAreaStateModel *>(unit->GetState())->currentItemId; }

    // A frame every 100 ms up to `ms` after the start, as the window draws them;
    // then frames at `ms` until the entry plays and `shows` holds for the frame.
    bool ShowsAt(qint64 ms, const QString &id, const std::function<bool(const QImage &)> &shows)
    {
        for (; drawnMs < ms; drawnMs = std::min(drawnMs + 100, ms))
            FrameAt(drawnMs);
        return QTest::qWaitFor(
            [&] {
                FrameAt(ms);
                last = D3D11Test::LastPresentedFrame(Canvas());
                return CurrentItem() == id && shows(last);
            },
            TestPatience::EffectMs);
    }

    // Also the second tick the engine gives its units, which count entries paint on.
    void FrameAt(qint64 ms)
    {
        clock.Set(kStartNs + ms * kNsPerMs);
        if (ms / 1000 != tickedSecond) {
            tickedSecond = ms / 1000;
            unit->TimerSecondChanging();
        }
        window->UpdateFrame(kStartNs + ms * kNsPerMs, false);
    }

    FakeClock clock{kStartNs};
    FakeLocalTime localTime{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};
    CopiedPlugin picturemod{LUMO_PICTUREMOD, "image"};
    CopiedPlugin timeface{LUMO_TIMEFACE, "digital clock"};
    CopiedPlugin tallymod{LUMO_TALLYMOD, "count"};
    CopiedPlugin queuemod{LUMO_QUEUEMOD, "composite resource"};
    std::unique_ptr<LookCanvasWindow> window;
    Lumo::IHD3DAreaUnitBase *unit = nullptr;
    QImage last;
    qint64 drawnMs = 0;
    qint64 tickedSecond = -1;
};

} // namespace

TEST_F(PlaylistInARenderWindow, ShowsItsEntriesInTurn)
{
    ASSERT_TRUE(picturemod.plugin && timeface.plugin && tallymod.plugin && queuemod.plugin);
    QImage red(kCanvas, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = TestEnvironment::TempRoot() + "/red-entry.png";
    ASSERT_TRUE(red.save(picture));
    const PlaylistMadeByPlugins::Made made = PlaylistMadeByPlugins::Make(
        {picturemod.plugin, timeface.plugin, tallymod.plugin, queuemod.plugin}, picture, kEntryMs);
    ASSERT_FALSE(made.playlist.isEmpty());
    const QStringList &ids = made.ids;
    ASSERT_EQ(ids.size(), 3);

    window = std::make_unique<LookCanvasWindow>(Canvas(), kCanvas, TestEnvironment::AppDir());
    ASSERT_EQ(window->Start(), S_OK);
    unit = window->CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 1, made.playlist, 0);
    ASSERT_NE(unit, nullptr) << "through the registry of the window's plug-in folder";
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, kCanvas.width(), 0, 0, 1, kCanvas.width(), kCanvas.height(), 0, 1, 0,
                                kCanvas.height(), 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window->SetUnitItems({unit});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    FrameAt(0);

    EXPECT_TRUE(ShowsAt(Middle(0), ids[0], [](const QImage &frame) { return IsRed(frame.pixel(32, 24)); }))
        << "the picture";
    const auto generated = [](const QImage &frame) {
        return !IsRed(frame.pixel(32, 24)) && DrawnPixels(frame) > 0;
    };
    EXPECT_TRUE(ShowsAt(Middle(1), ids[1], generated)) << "the digital clock";
    const QImage clockFrame = last;
    EXPECT_TRUE(ShowsAt(Middle(2), ids[2], [&](const QImage &frame) {
        return generated(frame) && frame != clockFrame;
    })) << "the count";
    EXPECT_TRUE(ShowsAt(Middle(3), ids[0], [](const QImage &frame) { return IsRed(frame.pixel(32, 24)); }))
        << "and the picture again";

    window->SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    delete unit;
}
