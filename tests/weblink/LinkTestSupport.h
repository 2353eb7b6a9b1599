#pragma once

#include "TestPatience.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <mutex>
#include <sys/types.h>

namespace Lumo {
class HHostProcess;
class IPCHCef;
}

// Waits until the condition holds, for at most `timeoutMs` (the test's patience
// unless told); returns whether it held.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = TestPatience::EffectMs);

// Runs a test in an empty working folder of its own, where the link looks for
// the host's executables, and remembers how the link started the host.
class HostFolder
{
public:
    HostFolder();
    ~HostFolder();

    // Places an executable shell script at one of the host's candidate paths.
    void AddHostExecutable(const QString &relativePath, const QByteArray &script = QByteArray());
    // Makes the link record its host start instead of starting anything.
    void RecordStarts(Lumo::IPCHCef &link);

    struct Start {
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
        // Stands for the host: it ends when the test says so.
        std::shared_ptr<Lumo::HHostProcess> process;
    };
    QList<Start> Starts() const;
    // The token of the last start.
    QByteArray Token() const;

private:
    QTemporaryDir m_folder;
    QString m_previous;
    mutable std::mutex m_mutex;
    QList<Start> m_starts;
};

// A stand-in host on a plain socket, driven by the test.
class RawHost
{
public:
    // Connects to 127.0.0.1:port; sends `firstFrame` and a NUL when it is not null.
    RawHost(int port, const QByteArray &firstFrame);
    ~RawHost();

    bool Connected() const { return m_socket >= 0; }
    bool Send(const QByteArray &bytes);
    // Reads until `until` holds for what was read or the peer closed, for at
    // most `timeoutMs` (the test's patience unless told); returns everything read so far.
    QByteArray ReadUntil(const std::function<bool(const QByteArray &)> &until, int timeoutMs = TestPatience::EffectMs);
    // Whether the peer closed the connection (reads what is pending first).
    bool PeerClosed(int timeoutMs = TestPatience::EffectMs);
    void Close();

private:
    int m_socket = -1;
    QByteArray m_read;
    bool m_peerClosed = false;
};

// The JSON pieces of a run of frames, lone NULs left out.
QList<QByteArray> FramePieces(const QByteArray &bytes);
// Whether 127.0.0.1 is the address of a listening TCP socket on `port`, and
// no other address is.
bool ListensOnLoopbackOnly(int port);
// A TCP port on 127.0.0.1 that nothing listens on.
int UnusedPort();
// Waits for the child to end; its exit code, or -1 when it did not exit
// normally within the time (it is killed then).
int ChildExitCode(pid_t child, int timeoutMs);
