#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A file served over HTTP on 127.0.0.1 as a web server serves one: its length
// told, byte ranges answered, so that a player can read it from any place.
// Each request gets a thread of its own (a player opens a second connection
// to seek while the first still sends); at most kMaxRequests are answered.
class LoopbackFileServer
{
public:
    explicit LoopbackFileServer(const QString &path);
    ~LoopbackFileServer(); // closes every connection and joins the threads

    bool Listening() const { return listener >= 0; }
    QString Url() const;
    int Requests() const { return requests; }

    static constexpr int kMaxRequests = 200;

private:
    void Accept();
    void Answer(int client);
    // Sends all of data; false when the client went or the server stops.
    bool SendAll(int client, const char *data, qint64 size) const;
    // The request's head, up to its blank line; empty when none came.
    QByteArray ReadHead(int client) const;

    QByteArray content;
    int listener = -1;
    quint16 port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::mutex answersLock; // guards answers
    std::vector<std::thread> answers;
    std::thread acceptor;
};
