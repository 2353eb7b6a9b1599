/*
 * Runs the desktop capture against a scripted Direct3D layer and checks the texture it fills, the
 * status its threads end with and the lines it logs. A test scripts frames or injects a failure
 * first, then starts the capture, waits for released frames or for the threads to end, and only
 * then compares. The texture is reached through the handle the callback recorded. The last tests
 * check, without a capture, how failure codes are classified and worded.
 */
#include "CaptureFixture.h"
#include "TestPatience.h"

#include "CaptureFailure.h"
#include "DesktopDuplicationCapture.h"


#include <gtest/gtest.h>

using namespace CaptureFixture;

namespace {

const char kTooMany[] = "There is already the maximum number of applications using the Desktop Duplication API";

// The capture holds a pointer to the recorder, so the recorder is declared first and destroyed
// last. Scripted frames and injected failures live outside the fixture, which is why they are
// reset both before and after a test.
class DesktopDuplicationCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3D11Test::Reset();
        DeclareOutput();
        capture.SetFrameCallback(&FrameRecorder::Callback, &recorder);
    }
    void TearDown() override
    {
        // The threads are stopped and joined before the reset, so none of them is still using the
        // scripted layer when its state goes.
        capture.RequestStop();
        capture.WaitForThreads();
        D3D11Test::Reset();
    }

    // Starts on the script's frames and waits until the capture thread has applied them.
    void CaptureFrames(const std::vector<D3D11Test::DuplicationFrame> &frames)
    {
        // The script has to be in place before the start, or the thread could poll before its
        // frames exist. A failed assertion here leaves only this helper; the calling test goes on.
        D3D11Test::ScriptDuplication(frames);
        ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
        ASSERT_TRUE(D3D11Test::WaitForReleasedFrames(int(frames.size()), TestPatience::EffectMs));
    }
    // Needs at least one recorded hand-over, since back() on an empty list is undefined. After
    // several starts it reads the texture of the latest one.
    QImage Captured() { return reader.Read(recorder.frames.back().handles[0]); }
    // Ends the running start's threads the way they end by themselves.
    void WaitUntilEnded()
    {
        capture.WaitForThreads();
    }

    FrameRecorder recorder;
    DesktopDuplicationCapture capture{&AttachAlways};
    TextureReader reader;
};

// The rectangles are left, top, right, bottom, with right and bottom outside the area. An empty
// list gives a frame that has a new image but reports no change.
D3D11Test::DuplicationFrame Dirty(const QImage &desktop, std::vector<RECT> rects)
{
    D3D11Test::DuplicationFrame frame;
    frame.desktop = desktop;
    frame.dirty = std::move(rects);
    return frame;
}

D3D11Test::DuplicationFrame Failing(HRESULT result)
{
    D3D11Test::DuplicationFrame frame;
    frame.result = result;
    return frame;
}

// Forces alpha to 0xFF and keeps the colour, to match what the texture holds where the desktop was
// copied.
QRgb Opaque(QRgb pixel)
{
    return pixel | 0xFF000000u;
}

} // namespace

TEST_F(DesktopDuplicationCaptureTest, EachStartHandsOverOneNewTextureOnce)
{
    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    // Checked without any wait: the callback must have run by the time Start returns.
    ASSERT_EQ(recorder.frames.size(), 1u);
    // A copy: the second start grows the vector and moves its elements.
    const HandedFrame first = recorder.frames[0];
    EXPECT_EQ(first.format, 4);
    EXPECT_EQ(first.flag, 0);
    EXPECT_NE(first.handles[0], nullptr);
    EXPECT_EQ(first.handles[1], nullptr);
    EXPECT_EQ(first.handles[2], nullptr);
    EXPECT_EQ(first.handles[3], nullptr);
    EXPECT_TRUE(first.reopen);
    EXPECT_FALSE(first.decoderFlag);
    const QImage texture = Captured();
    EXPECT_EQ(texture.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(texture.format(), QImage::Format_RGBA8888);

    capture.RequestStop();
    // No WaitForThreads comes between the stop request and this start, so Start has to cope with
    // threads that may still be ending.
    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    ASSERT_EQ(recorder.frames.size(), 2u);
    EXPECT_NE(recorder.frames[1].handles[0], first.handles[0]);
    EXPECT_TRUE(recorder.frames[1].reopen);
}

TEST_F(DesktopDuplicationCaptureTest, DirtyRectanglesCopyTheDesktopImageAndNothingElse)
{
    const QImage desktop = Pattern();
    CaptureFrames({Dirty(desktop, {{10, 20, 110, 70}, {200, 100, 320, 240}})});
    const QImage texture = Captured();
    // Points inside the rectangles, including their last pixels: {10, 20, 110, 70} covers x 10 to
    // 109 and y 20 to 69, so (109, 69) must be copied.
    for (const QPoint p : {QPoint(10, 20), QPoint(109, 69), QPoint(60, 45), QPoint(200, 100), QPoint(319, 239)}) {
        // Puts the point into one number for the failure message: (109, 69) shows as 109069.
        SCOPED_TRACE(p.x() * 1000 + p.y());
        EXPECT_EQ(texture.pixel(p), Opaque(desktop.pixel(p)));
    }
    // Three of these lie one pixel beyond the first rectangle's left, right and bottom edges;
    // (150, 150) is in neither rectangle.
    for (const QPoint p : {QPoint(9, 20), QPoint(110, 20), QPoint(10, 70), QPoint(150, 150)}) {
        SCOPED_TRACE(p.x() * 1000 + p.y());
        EXPECT_EQ(texture.pixel(p), 0u) << "outside every dirty rectangle the texture keeps its initial content";
    }
}

TEST_F(DesktopDuplicationCaptureTest, AnUpsideDownOutputIsTurnedUpright)
{
    // Replaces the unrotated output from SetUp, and so has to come before the start.
    DeclareOutput(DXGI_MODE_ROTATION_ROTATE180);
    QImage desktop = Filled(Qt::blue);
    desktop.setPixel(0, 0, qRgb(255, 0, 0)); // the image's first texel
    CaptureFrames({Dirty(desktop, {{0, 0, kWidth, kHeight}})});
    const QImage texture = Captured();
    // A half turn takes (x, y) to (319 - x, 239 - y), so the red texel at (0, 0) lands on (319,
    // 239) and a blue one takes its place.
    EXPECT_EQ(texture.pixel(kWidth - 1, kHeight - 1), qRgb(255, 0, 0));
    EXPECT_EQ(texture.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(DesktopDuplicationCaptureTest, MoveRectanglesCopyWithinTheTexture)
{
    const QImage desktop = Pattern();
    D3D11Test::DuplicationFrame move;
    // The 100 x 100 block at (10, 10) goes to (50, 60), 40 right and 50 down. Source and target
    // overlap, so the copy must not read pixels it has already overwritten: (90, 110) has to
    // receive the old pixel of (50, 60), not the one moved there from (10, 10).
    move.moves = {{{10, 10}, {50, 60, 150, 160}}};
    // The first frame fills the whole texture, so that the move has known content to shift.
    CaptureFrames({Dirty(desktop, {{0, 0, kWidth, kHeight}}), move});
    const QImage texture = Captured();
    // Images of different formats never compare equal, hence the conversion to the texture's
    // format.
    EXPECT_EQ(texture.copy(50, 60, 100, 100), desktop.copy(10, 10, 100, 100).convertToFormat(QImage::Format_RGBA8888));
    // The column just left of the target must keep what the first frame put there.
    EXPECT_EQ(texture.pixel(49, 60), Opaque(desktop.pixel(49, 60)));
}

TEST_F(DesktopDuplicationCaptureTest, AFrameWithoutMetadataLeavesTheTextureByteIdentical)
{
    CaptureFrames({Dirty(Pattern(), {{0, 0, kWidth, kHeight}})});
    const QImage before = Captured();
    // The image is all yellow but names no rectangle, so any yellow in the texture would mean the
    // capture copied without being told to.
    D3D11Test::ScriptDuplication({Dirty(Filled(Qt::yellow), {})});
    // The count runs on from the first script: one full frame and this one make two.
    ASSERT_TRUE(D3D11Test::WaitForReleasedFrames(2, TestPatience::EffectMs));
    EXPECT_EQ(Captured(), before);
}

TEST_F(DesktopDuplicationCaptureTest, FailuresEndTheThreadAsTheirListsSay)
{
    // shown is the message expected in the log, or null where the thread must end without logging.
    struct Case {
        const char *name;
        HRESULT acquired;
        CaptureStatus outcome;
        const char *shown;
    };
    const Case cases[] = {
        {"desktop switch", DXGI_ERROR_ACCESS_LOST, CaptureStatus::ExpectedError, nullptr},
        {"lost device", DXGI_ERROR_DEVICE_REMOVED, CaptureStatus::ExpectedError, nullptr},
        {"anything else", E_INVALIDARG,
         CaptureStatus::UnexpectedError, "Failed to acquire next frame in DuplicationManager with 0x80070057."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps the lines of earlier cases, so only the growth during this case is
        // compared.
        const int linesBefore = LogLinesWith("Desktop capture:");
        D3D11Test::ScriptDuplication({Failing(c.acquired)});
        ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
        // The outcome is read only after the threads have ended by themselves; no stop is
        // requested, as that would hide why they ended.
        WaitUntilEnded();
        EXPECT_EQ(capture.ThreadOutcome(), c.outcome);
        EXPECT_EQ(LogLinesWith("Desktop capture:") - linesBefore, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(LogLinesWith(c.shown), 1);
        }
    }
}

TEST_F(DesktopDuplicationCaptureTest, AFullDuplicationLimitShowsTheLongMessageOncePerStart)
{
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        D3D11Test::FailNextCalls("DuplicateOutput", DXGI_ERROR_NOT_CURRENTLY_AVAILABLE);
        // Start still succeeds, because duplication fails later in the thread and shows only in
        // ThreadOutcome.
        ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
        WaitUntilEnded();
        EXPECT_EQ(capture.ThreadOutcome(), CaptureStatus::UnexpectedError);
        // The log is not cleared between the starts, so one message per start means a count of 1,
        // then 2.
        EXPECT_EQ(LogLinesWith(kTooMany), start);
        // The area still gets the texture, with its initial content.
        EXPECT_EQ(recorder.frames.size(), std::size_t(start));
    }
}

TEST_F(DesktopDuplicationCaptureTest, AStartThatFailsBeforeItsEventsCallsNoCallback)
{
    // times is how often the named call fails. With 0 nothing is injected, and the failure comes
    // from asking for output 3 when only one output is declared.
    struct Case {
        const char *name;
        const char *call;
        int times;
        UINT output;
        const char *shown;
    };
    const Case cases[] = {
        {"no device", "D3D11CreateDevice", 3, 0, "Device creation in OutputManager failed with 0x8007000E."},
        {"no shared texture", "CreateTexture2D", 1, 0, "Failed to create shared texture with 0x8007000E."},
        {"no such output", "", 0, 3, "output specified to be duplicated does not exist with 0x887A0002."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.times)
            D3D11Test::FailNextCalls(c.call, E_OUTOFMEMORY, c.times);
        EXPECT_EQ(capture.Start(c.output), CaptureStatus::UnexpectedError);
        EXPECT_EQ(LogLinesWith(c.shown), 1);
        // The recorder is shared by the cases, so this also proves that no earlier case called
        // back late.
        EXPECT_TRUE(recorder.frames.empty());
    }
}

TEST_F(DesktopDuplicationCaptureTest, AThreadSetUpFailureStillHandsOverTheTexture)
{
    D3D11Test::FailNextCalls("CreatePixelShader", E_INVALIDARG);
    // Unlike a refused duplication, a failure while the thread sets itself up is returned by Start
    // itself, yet the texture is handed over all the same.
    EXPECT_EQ(capture.Start(0), CaptureStatus::UnexpectedError);
    EXPECT_EQ(LogLinesWith("Failed to create pixel shader in InitializeDx with 0x80070057."), 1);
    EXPECT_EQ(recorder.frames.size(), 1u);
}

// Without frames the threads poll on for ever: only the stop ends them.
TEST_F(DesktopDuplicationCaptureTest, AStopEndsTheThreads)
{
    D3D11Test::ScriptDuplication({});
    ASSERT_EQ(capture.Start(0), CaptureStatus::Ok);
    capture.RequestStop();
    capture.WaitForThreads();
    // An end that was asked for counts as Ok, not as an expected error.
    EXPECT_EQ(capture.ThreadOutcome(), CaptureStatus::Ok);
}

// Stands outside the fixture because it needs the capture's default way of attaching; AttachAlways
// would succeed even without a display.
TEST(DesktopCaptureWithoutDisplayTest, TheThreadEndsAsExpectedWithOneErrorLine)
{
    D3D11Test::Reset();
    const QByteArray display = qgetenv("DISPLAY");
    // Has to happen before the start, since the attaching thread must find the variable gone. It
    // is put back only after the threads have ended, so the environment does not change under them
    // and later tests find it again.
    qunsetenv("DISPLAY");
    FrameRecorder recorder;
    DesktopDuplicationCapture capture;
    capture.SetFrameCallback(&FrameRecorder::Callback, &recorder);
    const int linesBefore = LogLinesWith("Desktop capture:");
    capture.Start(0);
    capture.WaitForThreads();
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    EXPECT_EQ(capture.ThreadOutcome(), CaptureStatus::ExpectedError);
    EXPECT_EQ(LogLinesWith("Desktop capture:") - linesBefore, 1);
    EXPECT_EQ(LogLinesWith("cannot be opened"), 1);
    // Only the hand-over of the texture; no frame was ever captured into it.
    EXPECT_LE(recorder.frames.size(), 1u);
}

TEST(CaptureFailureTest, ClassifiesByTheTranslatedCodeAndItsList)
{
    using CaptureFailure::ExpectedList;
    // removedReason is what the device reports, hr the code of the failed call. With a working
    // device hr is looked up in the list; otherwise the reason decides. So DXGI_ERROR_NOT_FOUND is
    // unexpected with no list but expected with OutputLookup, and E_ACCESSDENIED, which Transition
    // does not hold, is expected when it replaces E_INVALIDARG under DuplicationStart.
    struct Case {
        const char *name;
        HRESULT removedReason; // S_OK: the device works
        HRESULT hr;
        ExpectedList list;
        CaptureStatus want;
    };
    const Case cases[] = {
        {"on the list", S_OK, DXGI_ERROR_ACCESS_LOST, ExpectedList::Transition, CaptureStatus::ExpectedError},
        {"not on the list", S_OK, E_ACCESSDENIED, ExpectedList::Transition, CaptureStatus::UnexpectedError},
        {"no list", S_OK, DXGI_ERROR_NOT_FOUND, ExpectedList::None, CaptureStatus::UnexpectedError},
        {"reset device counts as removed", DXGI_ERROR_DEVICE_RESET, E_INVALIDARG, ExpectedList::Frame,
         CaptureStatus::ExpectedError},
        {"out of memory counts as removed", E_OUTOFMEMORY, E_INVALIDARG, ExpectedList::DuplicationStart,
         CaptureStatus::ExpectedError},
        {"another reason replaces the code", E_ACCESSDENIED, E_INVALIDARG, ExpectedList::DuplicationStart,
         CaptureStatus::ExpectedError},
        {"wait abandoned", S_OK, WAIT_ABANDONED, ExpectedList::Transition, CaptureStatus::ExpectedError},
        {"missing output at thread set-up", S_OK, DXGI_ERROR_NOT_FOUND, ExpectedList::OutputLookup,
         CaptureStatus::ExpectedError},
    };
    D3D11Test::Reset();
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                device.GetAddressOf(), nullptr, nullptr),
              S_OK);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // S_OK rows inject nothing and let the device answer for itself.
        if (c.removedReason != S_OK)
            D3D11Test::FailNextCalls("GetDeviceRemovedReason", c.removedReason);
        EXPECT_EQ(CaptureFailure::Classify(device.Get(), c.name, c.hr, c.list), c.want);
    }
    D3D11Test::Reset();
}

TEST(CaptureFailureTest, FormatsFailureCodesInUpperCaseHex)
{
    EXPECT_EQ(CaptureFailure::Text("Failed to create thread", E_FAIL), "Failed to create thread with 0x80004005.");
    // S_FALSE is a success code, so the text stays bare, with neither a number nor a full stop.
    EXPECT_EQ(CaptureFailure::Text("Failed to get handle of shared surface", S_FALSE),
              "Failed to get handle of shared surface");
}
