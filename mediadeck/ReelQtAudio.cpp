/*
 * Converts decoded sound to interleaved 16-bit PCM at the stream's own rate, scales it by the
 * volume and queues it in a buffer from which the output device pulls. Until Start has made that
 * buffer, Write and Flush do nothing and Clock and WaitsLessThan return false. The output is
 * touched only on its own thread: making and freeing it block the caller, while pausing is merely
 * posted.
 */
#include "ReelQtAudio.h"

#include <QAudioOutput>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace Reelcore {

ReelQtAudio::ReelQtAudio(const QAudioDeviceInfo &device, int volume)
    : device(device)
    , volume(volume)
{
    threadObject = new QObject;
    // Work invoked on this object runs on the thread it belongs to, which is how calls reach the
    // output; what is posted before the event loop runs waits for it.
    threadObject->moveToThread(&thread);
    thread.start();
}

ReelQtAudio::~ReelQtAudio()
{
    // This must come before quit(), as the blocking call needs a running event loop to return. It
    // also ends the device's reading before the buffer is destroyed with the members.
    OnOutputThread([this] {
        if (output)
            output->stop();
        delete output;
    });
    thread.quit();
    thread.wait();
    delete threadObject; // its thread has ended
    swr_free(&resampler);
}

// Returns once the work is done, so lambdas may capture the caller's locals by reference. Calling
// it from the output thread itself would deadlock.
void ReelQtAudio::OnOutputThread(const std::function<void()> &work)
{
    QMetaObject::invokeMethod(threadObject, work, Qt::BlockingQueuedConnection);
}

bool ReelQtAudio::Start(const AVCodecContext *codec)
{
    // Six channels are mixed down to two and mono stays mono, so one sample frame takes 4 or 2
    // bytes.
    channels = std::min(codec->ch_layout.nb_channels, 2);
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    AVChannelLayout input{};
    const bool ready = av_channel_layout_copy(&input, &codec->ch_layout) == 0
                       && swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &input,
                                              codec->sample_fmt, codec->sample_rate, 0, nullptr)
                              == 0
                       && swr_init(resampler) == 0;
    av_channel_layout_uninit(&input);
    if (!ready)
        return false;
    QAudioFormat audioFormat;
    audioFormat.setSampleRate(codec->sample_rate);
    audioFormat.setChannelCount(channels);
    audioFormat.setSampleSize(16);
    audioFormat.setSampleType(QAudioFormat::SignedInt);
    audioFormat.setByteOrder(QAudioFormat::LittleEndian);
    audioFormat.setCodec(QStringLiteral("audio/pcm"));
    if (!device.isFormatSupported(audioFormat))
        return false;
    buffer = std::make_unique<ReelAudioBuffer>(codec->sample_rate, channels * 2);
    buffer->open(QIODevice::ReadOnly);
    OnOutputThread([&] {
        output = new QAudioOutput(device, audioFormat);
        output->start(buffer.get());
        buffer->SetDeviceBytes(output->bufferSize());
    });
    return output->error() == QAudio::NoError;
}

void ReelQtAudio::Write(const AVFrame *frame, double ptsMs)
{
    if (!buffer)
        return;
    // An upper bound that counts samples still held in the resampler; the array is cut below to
    // what was really converted.
    const int outSamples = swr_get_out_samples(resampler, frame->nb_samples);
    QByteArray pcm(outSamples * channels * 2, Qt::Uninitialized);
    uint8_t *out[1] = {reinterpret_cast<uint8_t *>(pcm.data())};
    const int converted = swr_convert(resampler, out, outSamples, const_cast<const uint8_t **>(frame->extended_data),
                                      frame->nb_samples);
    if (converted <= 0)
        return;
    pcm.resize(converted * channels * 2);
    // The volume scales the samples themselves, so it applies to what is already queued soon after.
    const int level = volume;
    auto *samples = reinterpret_cast<int16_t *>(pcm.data());
    // At level 50 a sample of 20000 becomes 10000. The level is read once, so one frame never
    // mixes two volumes.
    for (int i = 0; i < converted * channels; ++i)
        samples[i] = int16_t(samples[i] * level / 100);
    buffer->Append(pcm, ptsMs);
}

bool ReelQtAudio::Clock(double *ms) const
{
    return buffer && buffer->HeardPosition(ms);
}

bool ReelQtAudio::WaitsLessThan(double ms) const
{
    return buffer && buffer->WaitingMs() < ms;
}

void ReelQtAudio::Pause(bool paused)
{
    // Posted without waiting when called from another thread, so the output is checked only when
    // the call runs; before Start it is still null.
    QMetaObject::invokeMethod(threadObject, [this, paused] {
        if (output)
            paused ? output->suspend() : output->resume();
    });
}

void ReelQtAudio::Flush()
{
    if (buffer)
        buffer->Clear();
}

} // namespace Reelcore
