#include "ReelAudioBuffer.h"

#include <cmath>
#include <cstring>

namespace Reelcore {

namespace {

// Sound later than this is taken as a new start (a stream that counts anew), not cut.
constexpr double MaxCutMs = 2000.0;
// Time stamps of consecutive sound frames differ by their rounding; under this, they follow on.
constexpr double SameMs = 1.0;

} // namespace

ReelAudioBuffer::ReelAudioBuffer(int sampleRate, int bytesPerFrame)
    : bytesPerMs(sampleRate * bytesPerFrame / 1000.0)
    , bytesPerFrame(bytesPerFrame)
{
}

void ReelAudioBuffer::SetDeviceBytes(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    deviceBytes = bytes;
}

void ReelAudioBuffer::Append(const QByteArray &pcm, double ptsMs)
{
    std::lock_guard<std::mutex> lock(mutex);
    const bool following = !pending.empty() || !marks.empty();
    // Sound after the last one goes on where that one ended, or where the
    // device's reading is when the sound ran out and silence filled in.
    const double expected = !pending.empty() ? pendingEndMs : marks.empty() ? 0.0 : PositionOfByte(bytesRead);
    if (std::isnan(ptsMs))
        ptsMs = expected;
    QByteArray sound = pcm;
    const double lateMs = expected - ptsMs;
    if (following && lateMs > SameMs && lateMs < MaxCutMs) {
        const qint64 cut = qint64(lateMs * bytesPerMs) / bytesPerFrame * bytesPerFrame;
        if (cut >= sound.size())
            return;
        sound.remove(0, int(cut));
        ptsMs += cut / bytesPerMs;
    }
    if (sound.isEmpty())
        return;
    pendingBytes += sound.size();
    pendingEndMs = ptsMs + sound.size() / bytesPerMs;
    pending.push_back({sound, ptsMs});
}

void ReelAudioBuffer::Clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    pending.clear();
    pendingBytes = 0;
    marks.clear();
    bytesRead = 0;
}

bool ReelAudioBuffer::HeardPosition(double *ms) const
{
    std::lock_guard<std::mutex> lock(mutex);
    if (marks.empty())
        return false;
    *ms = PositionOfByte(bytesRead - deviceBytes);
    return true;
}

double ReelAudioBuffer::WaitingMs() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return pendingBytes / bytesPerMs;
}

qint64 ReelAudioBuffer::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + 4096; // never at an end: silence follows
}

qint64 ReelAudioBuffer::readData(char *data, qint64 maxSize)
{
    std::lock_guard<std::mutex> lock(mutex);
    qint64 done = 0;
    while (done < maxSize && !pending.empty()) {
        Chunk &chunk = pending.front();
        MarkFrom(bytesRead + done, chunk.ptsMs);
        const qint64 taken = std::min<qint64>(maxSize - done, chunk.pcm.size());
        std::memcpy(data + done, chunk.pcm.constData(), size_t(taken));
        done += taken;
        pendingBytes -= taken;
        if (taken == chunk.pcm.size()) {
            pending.pop_front();
        } else {
            chunk.pcm.remove(0, int(taken));
            chunk.ptsMs += taken / bytesPerMs;
        }
    }
    std::memset(data + done, 0, size_t(maxSize - done));
    bytesRead += maxSize;
    // The marks before the one of the byte being heard are of no more use.
    while (marks.size() > 1 && marks[1].byte <= bytesRead - deviceBytes)
        marks.pop_front();
    return maxSize;
}

double ReelAudioBuffer::PositionOfByte(qint64 byte) const
{
    auto mark = marks.rbegin();
    while (mark != marks.rend() - 1 && mark->byte > byte)
        ++mark;
    return mark->ptsMs + (byte - mark->byte) / bytesPerMs;
}

void ReelAudioBuffer::MarkFrom(qint64 byte, double ptsMs)
{
    if (!marks.empty() && std::abs(PositionOfByte(byte) - ptsMs) < SameMs)
        return; // the sound goes on in step
    marks.push_back({byte, ptsMs});
}

} // namespace Reelcore
