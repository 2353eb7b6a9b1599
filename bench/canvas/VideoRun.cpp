/*
 * Plays a freshly made clip in a video area while the canvas draws at a fixed rate, then times
 * ffmpeg on the same clip and prints both costs per frame. Run writes the clip and a resource file
 * pointing to it, installs a player factory and lets DrawAtRate draw until the player's own frame
 * count reaches the clip's length. The factory hands the player away but keeps a raw pointer to
 * it, through which Run reads the statistics.
 */
#include "VideoRun.h"

#include "HD3DVideoAreaUnit.h"
#include "HReelrunnerPlayer.h"
#include "MediaRun.h"
#include "resources/HVideoResourceFile.h"

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace VideoRun {

namespace {

// 10 s at 25 fps give 250 frames, the count at which the clip has been shown once.
constexpr int ClipFrames = ClipSeconds * 25;
constexpr int CanvasRate = 20;

using Clock = std::chrono::steady_clock;

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

QString WriteClipResource(const QString &folder, const QString &clip)
{
    Lumo::HVideoResourceFile record;
    record.name = QStringLiteral("bench clip");
    record.pluginType = QStringLiteral("video");
    record.data.url = '"' + clip + '"';
    record.data.file = clip;
    // Both durations are in milliseconds, here 10000.
    record.data.duration = record.data.playDuration = ClipSeconds * 1000;
    record.fileDes = folder + "/clip.lmpr";
    // An empty result stands for a failed save; Run then skips addArea and reports the failure.
    return record.Save(record.fileDes) ? record.fileDes : QString();
}

struct CanvasFigures {
    int frames = 0;
    int lateTicks = 0;
    double medianMs = 0;
    double seconds = 0;
};

// Draws at CanvasRate until the player has shown the clip once or the time is up.
CanvasFigures DrawAtRate(const std::function<void(qint64)> &frame, const std::function<bool()> &done)
{
    const auto period = std::chrono::nanoseconds(1'000'000'000 / CanvasRate);
    const Clock::time_point start = Clock::now();
    Clock::time_point tick = start;
    std::vector<double> times;
    CanvasFigures figures;
    // The time limit, 15 s for a 10 s clip, ends the loop even if the player stalls or was never
    // made.
    while (!done() && Clock::now() - start < std::chrono::seconds(ClipSeconds + 5)) {
        const Clock::time_point began = Clock::now();
        // At 20 fps the period is 50 ms, so a frame begun more than 25 ms after its tick is late.
        // Ticks keep to the original schedule: after one 200 ms frame, quick frames follow without
        // sleeping, and those due at 50, 100 and 150 ms all count as late.
        if (began - tick > period / 2)
            ++figures.lateTicks;
        frame(NowNs());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        tick += period;
        std::this_thread::sleep_until(tick);
    }
    figures.frames = int(times.size());
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(times.begin(), times.end());
    // With an even count this takes the upper of the two middle values, such as index 100 of 200.
    figures.medianMs = times.empty() ? 0.0 : times[times.size() / 2];
    return figures;
}

} // namespace

bool Run(const std::function<Lumo::IHD3DAreaUnit *(const QString &lmpr)> &addArea,
         const std::function<void(qint64 nowNs)> &frame)
{
    // The folder and the clip in it are removed when Run returns, so the ffmpeg decode has to
    // happen before that.
    QTemporaryDir folder;
    const QString clip = folder.path() + "/clip.mp4";
    if (!folder.isValid() || !MediaRun::MakeClip(clip, ClipSeconds)) {
        std::fprintf(stderr, "canvas: the clip could not be made with ffmpeg\n");
        return false;
    }
    const QString lmpr = WriteClipResource(folder.path(), clip);
    std::atomic<Lumo::HReelrunnerPlayer *> player{nullptr};
    Lumo::HD3DVideoAreaUnit::SetFactories({[&player](const Lumo::IHVideoPlayer::Options &options) {
                                               auto made = std::make_unique<Lumo::HReelrunnerPlayer>(options);
                                               player = made.get();
                                               return std::unique_ptr<Lumo::IHVideoPlayer>(std::move(made));
                                           },
                                           {}});
    Lumo::IHD3DAreaUnit *unit = lmpr.isEmpty() ? nullptr : addArea(lmpr);
    if (!unit) {
        std::fprintf(stderr, "canvas: the video area could not be made\n");
        return false;
    }
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    const auto shownOnce = [&player] { return player && player.load()->GetStatistics().frames >= ClipFrames; };
    const CanvasFigures canvas = DrawAtRate(frame, shownOnce);
    // Read before ExitUpdateTextrueThread, since the raw pointer does not keep the player alive.
    const Reelcore::Reelrunner::Statistics played =
        player ? player.load()->GetStatistics() : Reelcore::Reelrunner::Statistics();
    unit->ExitUpdateTextrueThread();
    Lumo::HD3DVideoAreaUnit::SetFactories({});

    // At least 1, so that a run without a single played frame does not divide by zero.
    const int frames = std::max(played.frames, 1);
    const double decodeMs = played.busyMs / frames;
    std::printf("video: %d s 1920x1080 H.264 (libx264, testsrc2) at 25 fps in an area beside the scene; cores 0,1\n",
                ClipSeconds);
    std::printf("canvas with video: %d frames in %.1f s (%.1f fps, target %d), %d late ticks, %.2f ms/frame median\n",
                canvas.frames, canvas.seconds, canvas.frames / canvas.seconds, CanvasRate, canvas.lateTicks,
                canvas.medianMs);
    std::printf("player: %d of %d frames, %d late frames, decode+upload %.2f ms per frame\n", played.frames,
                ClipFrames, played.lateFrames, decodeMs);
    const MediaRun::Peer peer = MediaRun::DecodeWithFfmpeg(clip);
    // ffmpeg's time is spread over the whole clip, the player's over the frames it played: 500 ms
    // of decoding would give 2 ms per frame.
    const double peerMs = peer.wallMs / ClipFrames;
    std::printf("ffmpeg (decode to null, same cores): %.2f ms per frame, %.2f ms processor time per frame\n", peerMs,
                peer.cpuMs / ClipFrames);
    std::printf("ratio player decode+upload/ffmpeg decode (ms per frame): %.2f\n", decodeMs / peerMs);
    return true;
}

} // namespace VideoRun
