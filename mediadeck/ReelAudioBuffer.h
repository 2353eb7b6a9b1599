#pragma once

#include <QIODevice>

#include <mutex>

namespace Reelcore {

// The sound waiting for the output device: the player appends, the device's
// thread reads. It reads silence while empty, so the output never stops for
// a slow decoder, and it tells which media position is read next.
class ReelAudioBuffer : public QIODevice
{
public:
    explicit ReelAudioBuffer(double bytesPerMs);

    void Append(const QByteArray &pcm, double ptsMs);
    void Clear();
    // The media position of the next byte the device takes; false before
    // anything was read since the last Clear.
    bool NextPosition(double *ms) const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const double bytesPerMs;
    mutable std::mutex mutex; // guards the fields below (player and device threads)
    QByteArray pending;
    double pendingPtsMs = 0.0; // of the first pending byte
    bool positionKnown = false;
    double nextPtsMs = 0.0;
};

} // namespace Reelcore
