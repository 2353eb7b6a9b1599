// Plays a 10 s 1080p H.264 clip through the media player in real time on two
// cores while a thread draws the compose scene through the software device at
// 20 fps, and compares the player's decoding with the ffmpeg program's on the
// same cores.
#include "SceneLoop.h"

#include <Reelrunner.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int ClipSeconds = 10;
constexpr int ClipFrames = ClipSeconds * 25;
constexpr int SceneRate = 20;

bool MakeClip(const QString &path)
{
    return QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                        QString("testsrc2=size=1920x1080:rate=25:duration=%1").arg(ClipSeconds),
                                        "-c:v", "libx264", "-pix_fmt", "yuv420p", path})
           == 0;
}

// Cores 0 and 1 for this thread and every thread and program started after it
// (taskset -c 0,1).
bool KeepToTwoCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    return sched_setaffinity(0, sizeof(cores), &cores) == 0;
}

double CpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Processor time of this process's threads of that name: the player's thread
// and the decoder threads it started, which take its name over.
double ThreadsCpuMs(const QByteArray &name)
{
    double ticks = 0;
    const QDir tasks("/proc/self/task");
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm")), stat(tasks.filePath(task + "/stat"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name || !stat.open(QIODevice::ReadOnly))
            continue;
        // utime and stime are the 14th and 15th fields; the name in parentheses may hold blanks.
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        if (fields.size() > 12)
            ticks += fields[11].toDouble() + fields[12].toDouble();
    }
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Peer {
    double wallMs = 0;
    double cpuMs = 0;
};

// The ffmpeg program decoding the clip to nothing, as fast as it can.
Peer DecodeWithFfmpeg(const QString &clip)
{
    const double cpuBefore = CpuMs(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    QProcess::execute("ffmpeg", {"-v", "error", "-i", clip, "-an", "-f", "null", "-"});
    return {double(timer.nsecsElapsed()) / 1e6, CpuMs(RUSAGE_CHILDREN) - cpuBefore};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QString clip = folder.path() + "/clip.mp4";
    if (!folder.isValid() || !MakeClip(clip)) {
        std::fprintf(stderr, "reelrunner: the clip could not be made with ffmpeg\n");
        return 1;
    }
    if (!KeepToTwoCores()) {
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
    const QByteArray source = ('"' + clip + '"').toUtf8();
    Reelcore::Reelrunner player(source.constData(), false, 100, 0, false, false);
    QElapsedTimer playing;
    playing.start();
    player.StartRun();
    // One pass in real time, with room for the opening.
    while (player.GetStatistics().frames < ClipFrames && playing.elapsed() < (ClipSeconds + 5) * 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const Reelcore::Reelrunner::Statistics played = player.GetStatistics();
    const double playerCpuMs = ThreadsCpuMs("Reelrunner");
    const double playedSeconds = playing.elapsed() / 1000.0;
    player.ExitLoop();
    scene.Stop();

    const int frames = std::max(played.frames, 1);
    std::printf("scene: %d frames in %.1f s (%.1f fps), %d late ticks\n", scene.Frames(), playedSeconds,
                scene.Frames() / playedSeconds, scene.LateTicks());
    std::printf("reelrunner: %d of %d frames, decode+upload %.2f ms per frame on its thread, %.2f ms processor "
                "time per frame, %d late frames\n",
                played.frames, ClipFrames, played.busyMs / frames, playerCpuMs / frames, played.lateFrames);
    const Peer peer = DecodeWithFfmpeg(clip);
    std::printf("ffmpeg (decode to null, same cores): %.2f ms per frame, %.2f ms processor time per frame\n",
                peer.wallMs / ClipFrames, peer.cpuMs / ClipFrames);
    std::printf("ratio reelrunner/ffmpeg (processor time per frame): %.2f\n",
                (playerCpuMs / frames) / (peer.cpuMs / ClipFrames));
    return 0;
}
