/*
 * Serves one file, read whole into memory, to HTTP clients on the loopback address, with byte
 * ranges. The constructor opens the listener and starts the accepting thread, which gives each
 * connection a thread that reads the request's head, sends the answer and closes the socket.
 * Socket waits go through Ready, which looks at the shared stopping flag between short polls. The
 * destructor sets that flag and joins the accepting thread before the answering ones.
 */
#include "LoopbackFileServer.h"

#include <QFile>
#include <QRegularExpression>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

// How long one wait for the socket lasts before the stop is looked at again.
constexpr int kPollMs = 50;
constexpr int kMaxHeadBytes = 16 * 1024;

// Waits until the socket is ready for events; false on stop or error.
bool Ready(int socket, short events, const std::atomic<bool> &stopping)
{
    while (!stopping) {
        pollfd entry{socket, events, 0};
        // A timeout returns 0 and goes round again, so a stop is seen even on an idle socket.
        const int ready = poll(&entry, 1, kPollMs);
        if (ready < 0)
            return false;
        if (ready > 0)
            return (entry.revents & events) != 0;
    }
    return false;
}

} // namespace

LoopbackFileServer::LoopbackFileServer(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    content = file.readAll();
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 in the zeroed address lets the system pick a free port; getsockname then reads back
    // which one, for Url.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (listener >= 0)
            close(listener);
        // Back to -1, so that Listening tells of the failure and the destructor does not close the
        // descriptor twice.
        listener = -1;
        return;
    }
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { Accept(); });
}

LoopbackFileServer::~LoopbackFileServer()
{
    stopping = true;
    if (acceptor.joinable())
        acceptor.join();
    // With the acceptor joined nothing adds to answers any more, so the loop takes no lock.
    for (std::thread &answer : answers)
        answer.join();
    if (listener >= 0)
        close(listener);
}

QString LoopbackFileServer::Url() const
{
    return QString("http://127.0.0.1:%1/clip.mp4").arg(port);
}

void LoopbackFileServer::Accept()
{
    while (requests < kMaxRequests && Ready(listener, POLLIN, stopping)) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++requests;
        std::lock_guard<std::mutex> guard(answersLock);
        answers.emplace_back([this, client] {
            Answer(client);
            close(client);
        });
    }
}

QByteArray LoopbackFileServer::ReadHead(int client) const
{
    QByteArray head;
    char buffer[1024];
    while (!head.contains("\r\n\r\n") && head.size() < kMaxHeadBytes && Ready(client, POLLIN, stopping)) {
        const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return {};
        head.append(buffer, int(got));
    }
    // A head that reaches the size limit without its blank line counts as none, and the connection
    // closes without a reply.
    return head.contains("\r\n\r\n") ? head : QByteArray();
}

void LoopbackFileServer::Answer(int client)
{
    const QByteArray head = ReadHead(client);
    if (head.isEmpty())
        return;
    const qint64 size = content.size();
    qint64 first = 0;
    // Both ends are inclusive: of 1000 bytes, "bytes=200-" gives 200 to 999, a length of 800.
    qint64 last = size - 1;
    static const QRegularExpression range(QStringLiteral("\r\nRange: *bytes=(\\d+)-(\\d*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch asked = range.match(QString::fromLatin1(head));
    QByteArray answer;
    if (asked.hasMatch()) {
        first = asked.captured(1).toLongLong();
        // An end past the file is cut to its last byte: "900-5000" of 1000 bytes sends 900 to 999.
        if (!asked.captured(2).isEmpty())
            last = std::min(last, asked.captured(2).toLongLong());
        // A start at or past the end lands here too, such as 1000 of 1000 bytes, where last stays
        // 999.
        if (first > last) {
            answer = "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + QByteArray::number(size)
                     + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SendAll(client, answer.constData(), answer.size());
            return;
        }
        answer = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(first) + '-'
                 + QByteArray::number(last) + '/' + QByteArray::number(size) + "\r\n";
    } else {
        answer = "HTTP/1.1 200 OK\r\n";
    }
    answer += "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: "
              + QByteArray::number(last - first + 1) + "\r\nConnection: close\r\n\r\n";
    if (SendAll(client, answer.constData(), answer.size()))
        SendAll(client, content.constData() + first, last - first + 1);
}

bool LoopbackFileServer::SendAll(int client, const char *data, qint64 size) const
{
    while (size > 0) {
        if (!Ready(client, POLLOUT, stopping))
            return false;
        // MSG_NOSIGNAL turns a client that went into an error here, instead of a SIGPIPE that
        // would end the program.
        const ssize_t sent = send(client, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}
