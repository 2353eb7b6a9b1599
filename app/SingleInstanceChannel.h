#pragma once

#include <QByteArray>
#include <QString>

class QLocalSocket;

// One message on the single-instance socket, in both directions: a 32-bit
// big-endian count of the bytes that follow, then the text as QDataStream
// writes it.
class SingleInstanceChannel
{
public:
    // How long a reader waits for a message to begin.
    static constexpr int ReadStepMs = 250;
    // How long a message that has begun may take to arrive whole.
    static constexpr int MessageDeadlineMs = 3000;
    // The longest message taken; the messages are command lines.
    static constexpr quint32 MaxMessageBytes = 1024 * 1024;

    static QByteArray encode(const QString& text);
    // True when the socket is connected, took the message and wrote it in time.
    static bool write(QLocalSocket* socket, const QString& text, int timeoutMs);
    // Reads one message; complete is true only when all of it arrived. A
    // message longer than MaxMessageBytes or not whole by the deadline closes
    // the connection, so its rest is never read as the start of another.
    static QString read(QLocalSocket* socket, bool* complete, int deadlineMs = MessageDeadlineMs);
};
