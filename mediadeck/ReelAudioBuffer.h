#pragma once

#include <QByteArray>
#include <QIODevice>

#include <deque>
#include <mutex>

namespace Reelcore {

// The sound waiting for the output device: the player appends, the device's
// thread reads. It reads silence while empty, so the output never stops for
// a slow decoder, and it tells which media position is heard. Its time runs
// on through silence, so that pictures do not wait for sound that is late or
// has ended; sound that comes after its time has passed is cut by that much.
class ReelAudioBuffer : public QIODevice
{
public:
    ReelAudioBuffer(int sampleRate, int bytesPerFrame);

    // What the device holds between taking a byte and playing it.
    void SetDeviceBytes(qint64 bytes);
    // ptsMs: NaN to follow on from the sound before.
    void Append(const QByteArray &pcm, double ptsMs);
    void Clear();
    // The media position being heard; false before any sound was read since the last Clear.
    bool HeardPosition(double *ms) const;
    // The sound appended and not yet taken by the device.
    double WaitingMs() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Chunk {
        QByteArray pcm;
        double ptsMs; // of its first byte
    };
    // From the byte read as `byte` (counted since Clear) on, the position runs on from ptsMs.
    struct Mark {
        qint64 byte;
        double ptsMs;
    };

    // Needs a mark.
    double PositionOfByte(qint64 byte) const;
    void MarkFrom(qint64 byte, double ptsMs);

    const double bytesPerMs;
    const int bytesPerFrame;
    mutable std::mutex mutex; // guards the fields below (player and device threads)
    std::deque<Chunk> pending;
    qint64 pendingBytes = 0;
    double pendingEndMs = 0.0; // where the last appended sound ends
    std::deque<Mark> marks; // of the bytes read from the first sound on; the ones no more heard are dropped
    qint64 bytesRead = 0;
    qint64 deviceBytes = 0;
};

} // namespace Reelcore
