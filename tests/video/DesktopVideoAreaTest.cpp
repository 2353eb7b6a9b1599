// A desktop area whose resource asks for "D3D" drives the desktop duplication
// capture, not a player: started after its delay, stopped by a pause, started
// again with a new texture when it plays on.
#include "AreaUnitFixtures.h"
#include "CaptureFixture.h"
#include "TestPatience.h"
#include "VideoFixtures.h"

#include "DesktopDuplicationCapture.h"
#include "HD3DVideoAreaUnit.h"
#include "IHDesktopCapture.h"
#include "resources/HVideoResourceFile.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace AreaUnitFixtures;

namespace {

// The command text is an ordinary gdigrab source; the D3D flag set in D3DDesktopResource is what
// turns the area to the capture.
const char kDesktop[] = "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto";

// The real capture on the scripted duplication, counting what the area asks of it.
class CountingCapture final : public Lumo::IHDesktopCapture
{
public:
    // Static, so the counts run on if a restart makes the factory build another capture, and the
    // test can poll them without holding an object.
    static std::atomic<int> starts;
    static std::atomic<int> stops;

    void SetFrameCallback(FrameCallbackProc callback, void *user) override { capture.SetFrameCallback(callback, user); }
    int Start(int output) override
    {
        const int status = int(capture.Start(UINT(output)));
        // Counted after the inner call has returned, whatever its status, so a test that sees the
        // count knows the real capture was already asked to start.
        ++starts;
        return status;
    }
    void RequestStop() override
    {
        capture.RequestStop();
        // Raised last, so once the test sees the stop the inner capture has its request, and
        // waiting for its threads does not wait on a stop still to come.
        ++stops;
    }
    void WaitForThreads() override { capture.WaitForThreads(); }

    // Points at the newest capture without owning it; use it only while the unit keeps that
    // object.
    static CountingCapture *last;
    DesktopDuplicationCapture capture{&CaptureFixture::AttachAlways};
};

std::atomic<int> CountingCapture::starts{0};
std::atomic<int> CountingCapture::stops{0};
CountingCapture *CountingCapture::last = nullptr;

class DesktopVideoArea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3D11Test::Reset();
        CaptureFixture::DeclareOutput();
        CountingCapture::starts = 0;
        CountingCapture::stops = 0;
        Lumo::HD3DVideoAreaUnit::SetFactories(
            {[this](const Lumo::IHVideoPlayer::Options &options) {
                 ++players;
                 return std::make_unique<VideoFixtures::FakePlayer>(options);
             },
             [] {
                 auto capture = std::make_unique<CountingCapture>();
                 CountingCapture::last = capture.get();
                 return capture;
             }});
    }
    void TearDown() override
    {
        // The player factory holds this fixture's address, so it is taken out before the fixture
        // is destroyed.
        Lumo::HD3DVideoAreaUnit::SetFactories({});
        D3D11Test::Reset();
    }

    static QString D3DDesktopResource()
    {
        const QString path = VideoFixtures::WriteVideoResource(2, kDesktop);
        // The flag is added by loading the written file and saving it in place, which keeps the
        // rest of the record.
        Lumo::HVideoResourceFile record;
        record.Load(path);
        record.data.desktopMediaD3D = true;
        record.Save(path);
        return path;
    }

    std::atomic<int> players{0};
};

} // namespace

TEST_F(DesktopVideoArea, APauseStopsTheCaptureAndPlayingStartsItAgain)
{
    D3D11Test::ScriptDuplication({});
    Device device;
    auto unit = std::make_unique<Lumo::HD3DVideoAreaUnit>(1, QFile::encodeName(D3DDesktopResource()).constData());
    ASSERT_TRUE(InitOn(*unit, device));
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return CountingCapture::starts == 1; }, TestPatience::EffectMs));
    EXPECT_EQ(players, 0);

    unit->Play(1);
    ASSERT_TRUE(QTest::qWaitFor([] { return CountingCapture::stops == 1; }, TestPatience::EffectMs));
    // The first run's threads are waited out before playing on, so the second start cannot overlap
    // them.
    CountingCapture::last->capture.WaitForThreads();

    unit->Play(0);
    ASSERT_TRUE(QTest::qWaitFor([] { return CountingCapture::starts == 2; }, TestPatience::EffectMs));
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(players, 0);
}
