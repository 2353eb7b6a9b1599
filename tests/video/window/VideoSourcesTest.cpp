// Video areas on Mediadeck's real player in a render window whose presents the
// software device keeps: a clip, a stream served on 127.0.0.1, the desktop of
// the X server the test runs on, and sources that cannot be opened.
#include "LoopbackStream.h"
#include "MediaClips.h"
#include "RenderWindowFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "VideoFixtures.h"

#include "HD3DMainWindows.h"
#include "HD3DVideoAreaUnit.h"
#include "HReelrunnerPlayer.h"
#include "HVideoAreaStateModel.h"
#include "HVideoSource.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

using namespace RenderWindowFixtures;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A clip of one colour, made once per colour.
QString ColourClip(const QString &colour)
{
    const QString clip = TestEnvironment::TempRoot() + "/" + colour + ".mp4";
    if (!QFile::exists(clip))
        MediaClips::RunFfmpeg({"-v", "error", "-y", "-f", "lavfi", "-i",
                               QString("color=c=%1:size=320x240:rate=25:duration=30").arg(colour), "-c:v", "libx264",
                               "-pix_fmt", "yuv420p", clip});
    return clip;
}

bool Near(QRgb pixel, QRgb want)
{
    return std::abs(qRed(pixel) - qRed(want)) < 40 && std::abs(qGreen(pixel) - qGreen(want)) < 40
        && std::abs(qBlue(pixel) - qBlue(want)) < 40;
}

// The program's canvas presenting into a native window of the X server, its
// presents kept in memory.
class VideoCanvas : public Lumo::HD3DMainWindows
{
public:
    VideoCanvas()
        : HD3DMainWindows(nullptr, 1.0f, QDir::currentPath())
    {
    }

    // A video area of the resource filling the canvas; owned by the canvas.
    Lumo::HD3DVideoAreaUnit *AddArea(const QString &lmpr)
    {
        auto *unit = new Lumo::HD3DVideoAreaUnit(1, QFile::encodeName(lmpr).constData());
        if (!unit->Init(std::make_shared<Lumo::HSysConfigInfo>(), kWidth, kHeight, d3d.device, d3d.context,
                        deviceLock, 0)) {
            delete unit;
            return nullptr;
        }
        DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, kWidth, 0, 0, 1, kWidth, kHeight, 0, 1, 0, kHeight, 0, 1);
        unit->UpdateAreaSize(&corners, true, false);
        AreaUnitList items{unit};
        InsertUnits(&items, 0, true);
        return unit;
    }
};

// The program's own player, seen by the test while it lives: the last one made
// until it is destroyed.
class SeenPlayer : public Lumo::HReelrunnerPlayer
{
public:
    struct Slot {
        std::mutex lock;
        Lumo::HReelrunnerPlayer *player = nullptr;
    };
    SeenPlayer(const Options &options, std::shared_ptr<Slot> slot)
        : HReelrunnerPlayer(options)
        , slot(std::move(slot))
    {
        std::lock_guard<std::mutex> guard(this->slot->lock);
        this->slot->player = this;
    }
    ~SeenPlayer() override
    {
        std::lock_guard<std::mutex> guard(slot->lock);
        if (slot->player == this)
            slot->player = nullptr;
    }

private:
    const std::shared_ptr<Slot> slot;
};

class VideoSources : public RenderWindowTest
{
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        // The program's own player, kept in sight so a test can tell when it has settled.
        Lumo::HD3DVideoAreaUnit::SetFactories({[this](const Lumo::IHVideoPlayer::Options &options) {
                                                   return std::unique_ptr<Lumo::IHVideoPlayer>(
                                                       std::make_unique<SeenPlayer>(options, seen));
                                               },
                                               {}});
        surface.setAttribute(Qt::WA_NativeWindow);
        surface.resize(kWidth, kHeight);
        D3D11Test::KeepPresentedFrames(Handle());
        DXGI_OUTPUT_DESC output = {};
        output.DesktopCoordinates = RECT{0, 0, kWidth, kHeight};
        // After the working folder moved to the one with the effect.
        canvas = std::make_unique<VideoCanvas>();
        const HRESULT made = canvas->Init(Handle(), nullptr, &output, false);
        ASSERT_GE(made, 0) << std::hex << made;
    }
    void TearDown() override
    {
        if (unit)
            unit->ExitUpdateTextrueThread();
        canvas.reset();
        Lumo::HD3DVideoAreaUnit::SetFactories({});
        RenderWindowTest::TearDown();
    }

    void Start(const QString &lmpr)
    {
        if (unit)
            unit->ExitUpdateTextrueThread();
        unit = canvas->AddArea(lmpr);
        ASSERT_NE(unit, nullptr);
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    }

    QRgb Centre()
    {
        canvas->UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false);
        return D3D11Test::LastPresentedFrame(Handle()).pixel(kWidth / 2, kHeight / 2);
    }

    // Draws frames until the area's centre shows the colour.
    bool Shows(QRgb colour)
    {
        return QTest::qWaitFor([&] { return Near(Centre(), colour); }, TestPatience::EffectMs);
    }

    // Until the area's player waits for a request with nothing left to show.
    bool PlayerSettles()
    {
        return QTest::qWaitFor(
            [&] {
                std::lock_guard<std::mutex> guard(seen->lock);
                return seen->player && seen->player->GetStatistics().idle;
            },
            TestPatience::EffectMs);
    }

    HWND Handle() { return reinterpret_cast<HWND>(surface.winId()); }

    QWidget surface;
    std::unique_ptr<VideoCanvas> canvas;
    Lumo::HD3DVideoAreaUnit *unit = nullptr;
    const std::shared_ptr<SeenPlayer::Slot> seen = std::make_shared<SeenPlayer::Slot>();
};

double Progress(Lumo::HD3DVideoAreaUnit &unit)
{
    return static_cast<Lumo::HVideoAreaStateModel *>(unit.GetState())->playProgress;
}

} // namespace

TEST_F(VideoSources, AClipShowsItsPictureAndPausesAndResumes)
{
    Start(VideoFixtures::WriteVideoResource(0, '"' + ColourClip("red") + '"', 30000));
    ASSERT_TRUE(Shows(qRgb(255, 0, 0)));
    unit->Play(1);
    const double paused = Progress(*unit);
    ASSERT_TRUE(PlayerSettles()) << "the player took the pause";
    EXPECT_EQ(Progress(*unit), paused);
    unit->Play(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Progress(*unit) > paused + 100; }, TestPatience::EffectMs));
}

TEST_F(VideoSources, AStreamServedOnTheLoopbackShowsItsPicture)
{
    LoopbackStream stream(ColourClip("blue"));
    ASSERT_TRUE(stream.Listening());
    Start(VideoFixtures::WriteVideoResource(1, '"' + stream.Url() + '"', 0));
    EXPECT_TRUE(Shows(qRgb(0, 0, 255)));
}

TEST_F(VideoSources, AGdiDesktopAreaShowsATestWindowsColour)
{
    QWidget cover;
    cover.setAutoFillBackground(true);
    QPalette palette = cover.palette();
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    cover.setPalette(palette);
    cover.setWindowFlags(Qt::FramelessWindowHint);
    cover.setGeometry(QGuiApplication::primaryScreen()->geometry());
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover, TestPatience::EffectMs));
    Start(VideoFixtures::WriteVideoResource(2, Lumo::HVideoSource::DesktopSpecification(), 0));
    EXPECT_TRUE(Shows(qRgb(0, 200, 0)));
}

TEST_F(VideoSources, SourcesThatCannotBeOpenedShowNothingAndChangeNoFile)
{
    struct Case {
        const char *name;
        int subType;
        QString url;
    };
    const Case cases[] = {
        {"missing file", 0, "\"" + TestEnvironment::TempRoot() + "/missing.mp4\""},
        {"closed port", 1, QString("\"http://u:secret@127.0.0.1:%1/\"").arg(LoopbackStream::ClosedPort())},
        {"no such capture device", 3, Lumo::HVideoSource::CaptureDeviceSpecification("No Such Camera")},
        {"empty capture device name", 3, Lumo::HVideoSource::CaptureDeviceSpecification("")},
    };
    const QRgb empty = Centre();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString lmpr = VideoFixtures::WriteVideoResource(c.subType, c.url, 0);
        const QByteArray before = VideoFixtures::ReadFile(lmpr);
        const int errors = TestEnvironment::ModuleLog("Mediadeck").count("Cannot open media source");
        Start(lmpr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return TestEnvironment::ModuleLog("Mediadeck").count("Cannot open media source") > errors; },
            TestPatience::EffectMs));
        EXPECT_EQ(Centre(), empty) << "no picture in the area";
        EXPECT_EQ(unit->GetSharedTextureHandleds()->handles[0], nullptr);
        unit->ExitUpdateTextrueThread();
        const QString log = TestEnvironment::ModuleLog("Mediadeck");
        EXPECT_EQ(log.count("Cannot open media source"), errors + 1);
        EXPECT_FALSE(log.contains("secret"));
        EXPECT_EQ(VideoFixtures::ReadFile(lmpr), before);
    }
}
