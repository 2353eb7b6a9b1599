#pragma once

#include "ReelAudio.h"
#include "ReelAudioBuffer.h"

#include <QAudioDeviceInfo>
#include <QThread>

#include <atomic>

class QAudioOutput;
struct SwrContext;

namespace Reelcore {

// Sound through Qt Multimedia: 16-bit PCM at the stream's rate, pulled by a
// QAudioOutput that lives on a thread of its own with an event loop.
class ReelQtAudio : public ReelAudio
{
public:
    ReelQtAudio(const QAudioDeviceInfo &device, int volume);
    ~ReelQtAudio() override;

    bool Audible() const override { return true; }
    bool Start(const AVCodecContext *codec) override;
    void Write(const AVFrame *frame, double ptsMs) override;
    bool Clock(double *ms) const override;
    bool WaitsLessThan(double ms) const override;
    void SetVolume(int value) override { volume = value; }
    void Pause(bool paused) override;
    void Flush() override;

private:
    void OnOutputThread(const std::function<void()> &work);

    QAudioDeviceInfo device;
    QThread thread;
    QObject *threadObject = nullptr; // lives on the thread; runs the calls on the output
    QAudioOutput *output = nullptr; // made, used and freed on the thread
    std::unique_ptr<ReelAudioBuffer> buffer;
    SwrContext *resampler = nullptr;
    int channels = 0;
    std::atomic<int> volume;
};

} // namespace Reelcore
