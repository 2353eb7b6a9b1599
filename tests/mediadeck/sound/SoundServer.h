#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <vector>

// A sound server of the test's own: pulseaudio with one null sink, the only
// output this process sees, and a recording of what that sink plays (mono,
// 16-bit, at Rate), taken from its monitor by the parec program.
class SoundServer
{
public:
    static constexpr int Rate = 48000;

    SoundServer() = default;
    ~SoundServer();

    // Starts the server and points this process's sound at it; before any
    // sound is made. False with the reason when it cannot run here.
    bool Start(QString *reason);
    // Records what the sink plays from now on; false when nothing comes.
    bool StartRecording();
    // The samples recorded since StartRecording.
    std::vector<qint16> StopRecording();

private:
    bool Answers();

    QString folder;
    QString recordingPath;
    QProcess server;
    QProcess recorder;
};
