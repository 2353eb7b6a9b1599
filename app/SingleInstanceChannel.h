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
    static constexpr int ReadStepMs = 250;

    static QByteArray encode(const QString& text);
    // True when the socket is connected, took the message and wrote it in time.
    static bool write(QLocalSocket* socket, const QString& text, int timeoutMs);
    // Reads one message; complete is true only when all of it arrived.
    static QString read(QLocalSocket* socket, bool* complete);
};
