/*
 * Gives the link tests their shared tools: a polling wait, a temporary working folder that records
 * host starts, a raw socket that plays the host, and checks on ports and child processes.
 * HostFolder swaps the link's starter for one that stores each start under a mutex, and Token
 * reads the latest of them. RawHost gathers everything it receives in one buffer, which its
 * successive reads share. ChildExitCode builds on WaitUntil, which tests its condition at least
 * once even with no time left.
 */
#include "LinkTestSupport.h"

#include "HHostProcess.h"
#include "IPCHCef.h"

#include <HLinkSocket.h>
#include <HLinkToken.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

HostFolder::HostFolder()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_folder.path());
}

HostFolder::~HostFolder()
{
    // The body runs before the members go, so the process leaves the temporary folder before
    // m_folder removes it.
    QDir::setCurrent(m_previous);
}

void HostFolder::AddHostExecutable(const QString &relativePath, const QByteArray &script)
{
    const QString path = m_folder.filePath(relativePath);
    // A candidate path may lie in subfolders, which have to exist before the file can be opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + script);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void HostFolder::RecordStarts(Lumo::IPCHCef &link)
{
    // The starter captures this folder, so the folder must outlive every start the link makes. The
    // lock lets a start and a reading test run on different threads.
    link.SetHostStarter([this](const QString &program, const QStringList &arguments,
                               const QProcessEnvironment &environment) {
        auto process = std::make_shared<Lumo::HHostProcess>();
        std::lock_guard<std::mutex> guard(m_mutex);
        m_starts.append({program, arguments, environment, process});
        return process;
    });
}

QList<HostFolder::Start> HostFolder::Starts() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_starts;
}

QByteArray HostFolder::Token() const
{
    const QList<Start> starts = Starts();
    return starts.isEmpty() ? QByteArray()
                            : starts.last().environment.value(Lumo::HLinkToken::EnvironmentName()).toLatin1();
}

RawHost::RawHost(int port, const QByteArray &firstFrame)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    // After a failed connect m_socket stays -1: Connected is false, Send fails and reads return at
    // once.
    if (connect(s, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        close(s);
        return;
    }
    m_socket = s;
    // An empty frame that is not null still sends a lone NUL; only a null one sends nothing.
    if (!firstFrame.isNull())
        Send(firstFrame + '\0');
}

RawHost::~RawHost()
{
    Close();
}

bool RawHost::Send(const QByteArray &bytes)
{
    return m_socket >= 0 && Lumo::HLinkSocket::WriteWhole(m_socket, bytes);
}

QByteArray RawHost::ReadUntil(const std::function<bool(const QByteArray &)> &until, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition sees all bytes since the connection began, so one that earlier reads already
    // met returns without reading more.
    while (m_socket >= 0 && !m_peerClosed && !until(m_read) && timer.elapsed() < timeoutMs) {
        pollfd entry{m_socket, POLLIN, 0};
        // Waiting at most 20 ms at a time keeps the time limit effective while the peer is silent.
        if (poll(&entry, 1, 20) <= 0)
            continue;
        char block[4096];
        const ssize_t n = recv(m_socket, block, sizeof(block), 0);
        if (n <= 0)
            m_peerClosed = true;
        else
            m_read.append(block, int(n));
    }
    return m_read;
}

bool RawHost::PeerClosed(int timeoutMs)
{
    // A condition that never holds keeps reading until the peer closes or time runs out. What
    // arrives meanwhile stays in m_read for later reads.
    ReadUntil([](const QByteArray &) { return false; }, timeoutMs);
    return m_peerClosed;
}

void RawHost::Close()
{
    Lumo::HLinkSocket::ShutdownAndClose(m_socket);
    m_socket = -1;
}

QList<QByteArray> FramePieces(const QByteArray &bytes)
{
    QList<QByteArray> pieces;
    // The bytes "a", NUL, NUL, "b", NUL give the pieces "a" and "b". A last piece still lacking
    // its NUL is returned as well.
    for (const QByteArray &piece : bytes.split('\0')) {
        if (!piece.isEmpty())
            pieces << piece;
    }
    return pieces;
}

bool ListensOnLoopbackOnly(int port)
{
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // The table writes ports as four upper-case hex digits, so 8080 is looked for as ":1F90".
    const QString portHex = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    QStringList listening;
    QTextStream in(&table);
    in.readLine();
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList fields = line.simplified().split(' ');
        // Field 3 is the socket's state, where 0A means listening; field 1 is the local address
        // and port.
        const bool listen = fields.size() > 3 && fields[3] == QLatin1String("0A");
        if (listen && fields[1].endsWith(portHex))
            listening << fields[1];
    }
    return listening == QStringList({QStringLiteral("0100007F") + portHex});
}

int UnusedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port zero makes the kernel choose. The socket never listens, and the number read back
    // outlives its close in `address`.
    bind(s, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

int ChildExitCode(pid_t child, int timeoutMs)
{
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, timeoutMs);
    if (!ended) {
        // The killed child is waited for as well, so that it does not remain as a zombie.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    // A child ended by a signal, such as its own alarm, has no exit code and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
