/*
 * Tests a source by opening it through ReelInput and decoding until one picture comes out, then
 * maps the result to an outcome. One deadline, checked by FFmpeg's interrupt callback, covers
 * opening and reading together.
 */
#include "Reelprobe.h"

#include "ReelInput.h"
#include "ReelSource.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <chrono>
#include <memory>

namespace Reelcore {

namespace {

using Clock = std::chrono::steady_clock;

// FFmpeg polls this while it blocks; a nonzero return aborts the operation. The steady clock keeps
// changes of the system time out of it.
int PastDeadline(void *deadline)
{
    return Clock::now() > *static_cast<Clock::time_point *>(deadline) ? 1 : 0;
}

struct FrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

} // namespace

Reelprobe::Outcome Reelprobe::FirstPicture(const std::string &source, std::string *reason, int deadlineMs)
{
    ReelSource parsed;
    // Devices are refused before anything opens, so a probe does not start a capture.
    if (!ReelSource::Parse(source, &parsed, reason) || parsed.IsDevice()) {
        if (parsed.IsDevice())
            *reason = "not a media file";
        return Outcome::Fails;
    }
    // The callback holds this variable's address, so it is declared before input and outlives it.
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    const AVIOInterruptCB interrupt{&PastDeadline, &deadline};
    ReelInput input;
    if (!input.Open(parsed, interrupt, false, 0, reason)) {
        // The input's own words for a file that opened without a picture stream.
        return reason->rfind("no video stream", 0) == 0 ? Outcome::NoPicture : Outcome::Fails;
    }
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    if (!frame) {
        *reason = "out of memory";
        return Outcome::Fails;
    }
    // Sound met before the first picture is dropped.
    const ReelInput::AudioSink noSound = [](const AVFrame *, double) {};
    switch (input.NextVideoFrame(frame.get(), noSound, reason)) {
    case ReelInput::Result::Frame:
        return Outcome::Plays;
    case ReelInput::Result::End:
        *reason = "no picture in it";
        return Outcome::Fails;
    case ReelInput::Result::Failed:
    case ReelInput::Result::Silent: // not asked for: the probe reads with no silence bound
        break;
    }
    return Outcome::Fails;
}

} // namespace Reelcore
