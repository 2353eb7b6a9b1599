#include "CaptureFixture.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
           && std::abs(a.blue() - b.blue()) <= 3;
}

// A frameless window of one colour at a known place on the screen.
class ColourWindow : public QWidget
{
public:
    ColourWindow(QColor colour, QRect geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(geometry);
    }
};

class DesktopCaptureWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        D3D11Test::Reset();
        capture.SetFrameCallback(&FrameRecorder::Callback, &recorder);
    }
    void TearDown() override
    {
        capture.RequestStop();
        capture.WaitForThreads();
        D3D11Test::Reset();
    }

    // Whether the capture texture comes to show the colour at that spot within
    // the test's patience.
    bool Shows(QColor colour, QPoint spot)
    {
        return QTest::qWaitFor(
            [&] {
                const QImage texture = reader.Read(recorder.frames.back().handles[0]);
                return !texture.isNull() && Near(texture.pixelColor(spot), colour)
                       && texture.pixelColor(spot).alpha() == 255;
            },
            TestPatience::EffectMs);
    }

    FrameRecorder recorder;
    DesktopDuplicationCapture capture;
    TextureReader reader;
};

} // namespace

TEST_F(DesktopCaptureWindowTest, TheTextureShowsAWindowPaintedAfterTheStart)
{
    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    ASSERT_EQ(recorder.frames.size(), 1u);
    const QColor colour(40, 170, 90);
    ColourWindow window(colour, QRect(200, 150, 320, 200));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    EXPECT_TRUE(Shows(colour, QPoint(360, 250)));

    capture.RequestStop();
    capture.WaitForThreads();
    EXPECT_EQ(capture.ThreadOutcome(), CaptureStatus::Ok);

    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    ASSERT_EQ(recorder.frames.size(), 2u);
    EXPECT_NE(recorder.frames[1].handles[0], recorder.frames[0].handles[0]);
    EXPECT_TRUE(recorder.frames[1].reopen);
    EXPECT_TRUE(Shows(colour, QPoint(360, 250)));
}

TEST_F(DesktopCaptureWindowTest, AServerWithoutSharedMemoryIsGrabbedPlainlyAndSaysSoOnce)
{
    D3D11Test::AllowSharedMemoryGrabs(false);
    const QColor colour(200, 60, 120);
    ColourWindow window(colour, QRect(40, 40, 200, 120));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    EXPECT_TRUE(Shows(colour, QPoint(140, 100)));
    capture.RequestStop();
    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    EXPECT_TRUE(Shows(colour, QPoint(140, 100)));
    EXPECT_EQ(TestEnvironment::ModuleLog("lumo_d3d11").count("offers no MIT-SHM"), 1);
}
