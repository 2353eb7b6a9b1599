/*
 * Runs a pulseaudio process with a null sink and records the sink's monitor through parec into a
 * raw file. Start must come first: it sets the folder used for the recording and the PULSE_SERVER
 * variable that pactl and parec inherit. StartRecording and StopRecording work as a pair, and each
 * new recording replaces the file of the one before. The destructor ends what still runs, the
 * recorder before the server.
 */
#include "SoundServer.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstring>

SoundServer::~SoundServer()
{
    for (QProcess *process : {&recorder, &server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(TestPatience::EffectMs))
                process->kill();
        }
    }
}

bool SoundServer::Start(QString *reason)
{
    folder = TestEnvironment::TempRoot() + "/sound";
    if (!QDir().mkpath(folder)) {
        *reason = "no folder for the sound server";
        return false;
    }
    const QString socket = folder + "/native";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH"})
        environment.insert(name, folder);
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "-L",
                                "module-null-sink sink_name=out", "-L",
                                "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    if (!server.waitForStarted(TestPatience::EffectMs)) {
        *reason = "pulseaudio does not start here: " + server.errorString();
        return false;
    }
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    // The wait also ends when the process dies, so the state is checked once more to tell that
    // from an answer.
    if (!QTest::qWaitFor([&] { return server.state() != QProcess::Running || Answers(); }, TestPatience::EffectMs)
        || server.state() != QProcess::Running) {
        *reason = "pulseaudio ended or never answered";
        return false;
    }
    return true;
}

bool SoundServer::Answers()
{
    QProcess info;
    info.start("pactl", {"info"});
    return info.waitForFinished(TestPatience::EffectMs) && info.exitStatus() == QProcess::NormalExit
           && info.exitCode() == 0;
}

bool SoundServer::StartRecording()
{
    recordingPath = folder + "/recording.raw";
    recorder.setStandardOutputFile(recordingPath);
    recorder.start("parec", {"-d", "out.monitor", "--format=s16le", "--rate=" + QString::number(Rate),
                             "--channels=1", "--latency-msec=20"});
    // A started process may not be recording yet; the first bytes in the file show that it is.
    return recorder.waitForStarted(TestPatience::EffectMs)
           && QTest::qWaitFor([&] { return QFileInfo(recordingPath).size() > 0; }, TestPatience::EffectMs);
}

std::vector<qint16> SoundServer::StopRecording()
{
    recorder.terminate();
    if (!recorder.waitForFinished(TestPatience::EffectMs))
        recorder.kill();
    QFile file(recordingPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The division drops an odd last byte: 7 bytes give 3 samples, and the copy below takes 6
    // bytes. Copying them unchanged relies on a little-endian machine, as parec writes s16le.
    std::vector<qint16> samples(size_t(bytes.size()) / sizeof(qint16));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(qint16));
    return samples;
}
