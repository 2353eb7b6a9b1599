// The still-picture decode and the GIF loop, with the area's upload, play state,
// exit flag and wait stood in for: every wait of the loop holds it until the test
// lets it go on, so each pass is seen in order without real time passing.
#include "OrientedJpeg.h"
#include "PictureFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "area/HPicturePlayer.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using Lumo::HPicturePlayer;
using namespace PictureFixtures;

namespace {

// An area whose n-th wait blocks until RunTo lets the loop past it; the loop runs
// on its own thread.
class SteppedArea
{
public:
    HPicturePlayer::Area Hooks()
    {
        return {[this](const QImage &image) {
                    std::lock_guard<std::mutex> guard(mutex);
                    uploads.push_back(ColourOf(image));
                },
                [this] { return playState.load(); },
                [this] { return !stop.load(); },
                [this](int ms) {
                    std::unique_lock<std::mutex> lock(mutex);
                    waits.push_back(ms);
                    changed.notify_all();
                    const size_t mine = waits.size();
                    changed.wait(lock, [&] { return passed >= mine; });
                }};
    }

    void Play(const QString &path)
    {
        loop = std::thread([this, path] { HPicturePlayer(Hooks()).PlayGif(path); });
    }

    // Lets the loop run until it is in its n-th wait and returns what it uploaded
    // by then; "timed out" when it does not get there within the test's patience.
    std::string RunTo(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        passed = std::max(passed, n - 1);
        changed.notify_all();
        if (!changed.wait_for(lock, std::chrono::milliseconds(TestPatience::EffectMs),
                              [&] { return waits.size() >= n; }))
            return "timed out";
        return std::string(uploads.begin(), uploads.end());
    }
    std::vector<int> Waits()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return waits;
    }
    // Tells the loop to stop, lets every wait end and joins the loop.
    void Finish()
    {
        stop = true;
        {
            std::lock_guard<std::mutex> guard(mutex);
            passed = size_t(-1);
        }
        changed.notify_all();
        if (loop.joinable())
            loop.join();
    }
    ~SteppedArea() { Finish(); }

    std::atomic<int> playState{0};
    std::atomic<bool> stop{false};

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> uploads;
    std::vector<int> waits;
    size_t passed = 0;
    std::thread loop;
};

// That many waits, each of the frame's delay: the movie takes the time it spent
// decoding off the delay, and the loop never waits less than 10 ms.
bool FrameDelays(const std::vector<int> &waits, size_t count)
{
    return waits.size() == count
        && std::all_of(waits.begin(), waits.end(), [](int ms) { return ms >= 10 && ms <= kRgbDelayMs; });
}

} // namespace

TEST(HPicturePlayer, GifTestIgnoresCaseAndLooksAtTheLastExtensionOnly)
{
    EXPECT_TRUE(HPicturePlayer::IsGif("/p/X.GIF"));
    EXPECT_TRUE(HPicturePlayer::IsGif("/p/x.Gif"));
    EXPECT_FALSE(HPicturePlayer::IsGif("/p/x.gif.png"));
    EXPECT_FALSE(HPicturePlayer::IsGif("/p/gif"));
}

TEST(HPicturePlayer, DecodeSizesFitTheLimitThenHalveIt)
{
    const struct {
        QSize size;
        QList<QSize> sizes;
    } cases[] = {
        {{8000, 2000}, {{3840, 960}, {1920, 480}, {960, 240}}},
        {{3000, 3000}, {{3000, 3000}, {1500, 1500}, {750, 750}}},
        {{3840, 1000}, {{3840, 1000}, {1920, 500}, {960, 250}}},
        {{640, 480}, {{640, 480}, {320, 240}}},
        {{4000, 20}, {{3840, 19}, {1920, 9}, {960, 4}}},
        {{0, 50}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HPicturePlayer::DecodeSizes(c.size), c.sizes) << c.size.width() << " x " << c.size.height();
}

TEST(HPicturePlayer, StillPictureIsUploadedOnceAtTheDecodedSize)
{
    const QString path = WritePicture("wide.png", QSize(5000, 100));
    std::vector<QSize> uploads;
    HPicturePlayer::Area area{[&](const QImage &image) { uploads.push_back(image.size()); }, [] { return 0; },
                              [] { return true; }, [](int) { FAIL() << "a still picture never waits"; }};
    HPicturePlayer(area).Show(path);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], QSize(3840, 76));
}

// What the image area and a list's picture entry show of a phone photo
// stored on its side: the picture upright, also when it is decoded smaller.
TEST(HPicturePlayer, APhonePhotoIsUploadedUpright)
{
    const struct {
        QSize stored;
        QSize uploaded;
    } cases[] = {{{900, 600}, {600, 900}}, {{4000, 100}, {96, 3840}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.width());
        const QString photo = TestEnvironment::TempRoot() + QString("/phone-%1.jpg").arg(c.stored.width());
        ASSERT_TRUE(OrientedJpeg::Write(photo, c.stored, 6));
        QImage uploaded;
        HPicturePlayer::Area area{[&](const QImage &image) { uploaded = image; }, [] { return 0; },
                                  [] { return true; }, [](int) {}};
        HPicturePlayer(area).Show(photo);
        ASSERT_EQ(uploaded.size(), c.uploaded);
        EXPECT_EQ(OrientedJpeg::CornerOf(uploaded.pixelColor(uploaded.width() - 10, 10)), 0);
        EXPECT_EQ(OrientedJpeg::CornerOf(uploaded.pixelColor(10, 10)), 3);
    }
}

TEST(HPicturePlayer, UnreadablePicturesUploadNothing)
{
    // A PNG that says 3000 x 3000 and ends after its header fails at every size.
    const QString cut = WriteFile("cut.png", ReadFile(WritePicture("big.png", QSize(3000, 3000))).left(200));
    const QString text = WriteFile("text.jpg", "no picture here");
    int uploads = 0;
    HPicturePlayer::Area area{[&](const QImage &) { ++uploads; }, [] { return 0; }, [] { return false; },
                              [](int) {}};
    for (const QString &path : {cut, text, TestEnvironment::TempRoot() + "/missing.bmp", QString()})
        HPicturePlayer(area).Show(path);
    EXPECT_EQ(uploads, 0);
    EXPECT_TRUE(HPicturePlayer::DecodeStill(cut).isNull());
}

TEST(HPicturePlayer, GifPlaysItsFramesInOrderAndStartsAgain)
{
    SteppedArea area;
    area.Play(RgbGif());
    EXPECT_EQ(area.RunTo(4), "RGBR");
    EXPECT_TRUE(FrameDelays(area.Waits(), 4)) << "each frame waits its own delay";
}

TEST(HPicturePlayer, PausedGifKeepsItsFrameAndGoesOnWithTheNext)
{
    SteppedArea area;
    area.Play(RgbGif());
    ASSERT_EQ(area.RunTo(2), "RG");
    area.playState = 1;
    EXPECT_EQ(area.RunTo(5), "RG") << "nothing new for three frame delays";
    EXPECT_TRUE(FrameDelays(area.Waits(), 5));
    area.playState = 0;
    EXPECT_EQ(area.RunTo(7), "RGBR");
}

TEST(HPicturePlayer, PlayStateTwoRewindsOnceToTheFirstFrame)
{
    SteppedArea area;
    area.Play(RgbGif());
    ASSERT_EQ(area.RunTo(2), "RG");
    area.playState = 2;
    EXPECT_EQ(area.RunTo(4), "RGR") << "the first pass in state 2 shows the first frame";
    EXPECT_EQ(area.RunTo(6), "RGR") << "later passes only wait";
}

TEST(HPicturePlayer, LoopEndsAfterThePassInWhichItWasToldToStop)
{
    SteppedArea area;
    area.Play(RgbGif());
    ASSERT_EQ(area.RunTo(1), "R");
    area.Finish();
    EXPECT_EQ(area.Waits().size(), 1u);
}

TEST(HPicturePlayer, GifWithoutFramesPlaysNothing)
{
    int calls = 0;
    HPicturePlayer::Area area{[&](const QImage &) { ++calls; }, [&] { return ++calls, 0; },
                              [&] { return ++calls, true; }, [&](int) { ++calls; }};
    HPicturePlayer(area).Show(WriteFile("empty.gif", "GIF89a"));
    HPicturePlayer(area).Show(TestEnvironment::TempRoot() + "/missing.gif");
    EXPECT_EQ(calls, 0);
}

TEST(HPicturePlayer, FrameThatDoesNotDecodeIsWaitedOnNotSpunOn)
{
    // The GIF up to its first image descriptor: one frame, which never decodes.
    const QByteArray gif = ReadFile(RgbGif());
    const QString broken = WriteFile("broken.gif", gif.left(gif.indexOf(char(0x2c)) + 10));
    SteppedArea area;
    area.Play(broken);
    EXPECT_EQ(area.RunTo(3), "");
    for (int ms : area.Waits())
        EXPECT_GE(ms, 10);
}

TEST(HPicturePlayer, AGifOfOneFrameIsUploadedOnce)
{
    std::vector<char> uploads;
    int passes = 0;
    HPicturePlayer::Area area{[&](const QImage &image) { uploads.push_back(ColourOf(image)); }, [] { return 0; },
                              [&] { return ++passes < 5; }, [](int) {}};
    HPicturePlayer(area).PlayGif(OneFrameGif());
    EXPECT_EQ(std::string(uploads.begin(), uploads.end()), "G");
}
