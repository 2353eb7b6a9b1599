// Plays a 10 s 1080p H.264 clip through the media player in real time on two
// cores while a thread draws the compose scene through the software device at
// 20 fps, and compares the player's decoding with the ffmpeg program's on the
// same cores.
#include "MediaRun.h"
#include "SceneLoop.h"

#include <Reelrunner.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int ClipSeconds = 10;
// 10 s at 25 fps give 250 frames, the divisor for ffmpeg's figures below.
constexpr int ClipFrames = ClipSeconds * 25;
constexpr int SceneRate = 20;

} // namespace

int main(int argc, char *argv[])
{
    // Set before the application object, whose constructor picks the platform plug-in.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QString clip = folder.path() + "/clip.mp4";
    if (!folder.isValid() || !MediaRun::MakeClip(clip, ClipSeconds)) {
        std::fprintf(stderr, "reelrunner: the clip could not be made with ffmpeg\n");
        return 1;
    }
    // Comes after the clip is encoded and before the scene and player threads start; on Linux a
    // new thread inherits the processor affinity of the one that creates it.
    if (!MediaRun::KeepToTwoCores()) {
        std::fprintf(stderr, "reelrunner: cores 0 and 1 cannot be had\n");
        return 1;
    }
    std::printf("clip: %d s 1920x1080 H.264 (libx264, testsrc2) at 25 fps; cores 0,1; scene at %d fps beside it\n",
                ClipSeconds, SceneRate);

    SceneLoop scene(SceneRate);
    QString error;
    if (!scene.Start(&error)) {
        std::fprintf(stderr, "reelrunner: %s\n", qPrintable(error));
        return 1;
    }
    // Declared before the player, so the bytes behind constData() outlive it.
    const QByteArray source = ('"' + clip + '"').toUtf8();
    Reelcore::Reelrunner player(source.constData(), false, 100, 0, false, false);
    QElapsedTimer playing;
    playing.start();
    // The wait below ends at 250 frames or after 15 s, whichever comes first, so a stalled player
    // cannot hold the bench.
    player.StartRun();
    // One pass in real time, with room for the opening.
    while (player.GetStatistics().frames < ClipFrames && playing.elapsed() < (ClipSeconds + 5) * 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The figures are taken before ExitLoop, so that shutting down adds nothing to them.
    const Reelcore::Reelrunner::Statistics played = player.GetStatistics();
    const double playerCpuMs = MediaRun::ThreadsCpuMs("Reelrunner");
    const double playedSeconds = playing.elapsed() / 1000.0;
    player.ExitLoop();
    scene.Stop();

    // At least 1, so a run that played nothing does not divide by zero.
    const int frames = std::max(played.frames, 1);
    std::printf("scene: %d frames in %.1f s (%.1f fps), %d late ticks\n", scene.Frames(), playedSeconds,
                scene.Frames() / playedSeconds, scene.LateTicks());
    std::printf("reelrunner: %d of %d frames, decode+upload %.2f ms per frame on its thread, %.2f ms processor "
                "time per frame, %d late frames\n",
                played.frames, ClipFrames, played.busyMs / frames, playerCpuMs / frames, played.lateFrames);
    // The scene thread has been joined by now and takes no processor time from ffmpeg.
    const MediaRun::Peer peer = MediaRun::DecodeWithFfmpeg(clip);
    std::printf("ffmpeg (decode to null, same cores): %.2f ms per frame, %.2f ms processor time per frame\n",
                peer.wallMs / ClipFrames, peer.cpuMs / ClipFrames);
    // Above 1 the player costs more: 6 ms against 4 ms per frame prints 1.50. The player's time is
    // divided by the frames it played, ffmpeg's by the whole clip.
    std::printf("ratio reelrunner/ffmpeg (processor time per frame): %.2f\n",
                (playerCpuMs / frames) / (peer.cpuMs / ClipFrames));
    return 0;
}
