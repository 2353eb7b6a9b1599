#include "ReelAudioBuffer.h"

#include <cstring>

namespace Reelcore {

ReelAudioBuffer::ReelAudioBuffer(double bytesPerMs)
    : bytesPerMs(bytesPerMs)
{
}

void ReelAudioBuffer::Append(const QByteArray &pcm, double ptsMs)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (pending.isEmpty() && ptsMs >= 0.0)
        pendingPtsMs = ptsMs;
    pending.append(pcm);
}

void ReelAudioBuffer::Clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    pending.clear();
    positionKnown = false;
}

bool ReelAudioBuffer::NextPosition(double *ms) const
{
    std::lock_guard<std::mutex> lock(mutex);
    *ms = nextPtsMs;
    return positionKnown;
}

qint64 ReelAudioBuffer::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + 4096; // never at an end: silence follows
}

qint64 ReelAudioBuffer::readData(char *data, qint64 maxSize)
{
    std::lock_guard<std::mutex> lock(mutex);
    const qint64 taken = std::min<qint64>(maxSize, pending.size());
    std::memcpy(data, pending.constData(), size_t(taken));
    std::memset(data + taken, 0, size_t(maxSize - taken));
    if (taken > 0) {
        pendingPtsMs += taken / bytesPerMs;
        pending.remove(0, int(taken));
        nextPtsMs = pendingPtsMs;
        positionKnown = true;
    }
    return maxSize;
}

} // namespace Reelcore
