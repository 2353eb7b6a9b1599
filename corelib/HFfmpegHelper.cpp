#include "HFfmpegHelper.h"

#include "HLogger.h"
#include "HMediaAddress.h"

#include <QFile>

#include <chrono>
#include <memory>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Lumo {

namespace {

using Clock = std::chrono::steady_clock;

// Closes the input however the probe ends.
struct InputCloser {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};

// FFmpeg asks this between its blocking steps; a true answer ends the step
// with AVERROR_EXIT.
int DeadlinePassed(void *deadline)
{
    return Clock::now() >= *static_cast<Clock::time_point *>(deadline) ? 1 : 0;
}

std::string Printable(const QString &source)
{
    return HMediaAddress::Printable(source).toStdString();
}

// Why a source shows no media information is read while the program runs, so
// the line goes to the disk at once; such lines are rare.
template <typename... Args>
void LogNoInformation(HLogLevel level, fmt::format_string<Args...> format, Args &&...args)
{
    HLogger *logger = HLogger::Instance();
    logger->log(level, format, std::forward<Args>(args)...);
    logger->flush();
}

MediaInfo TimedOut(const QString &source, int timeoutMs)
{
    LogNoInformation(HLogLevel::Warning, "No media information of {}: no answer within {} ms", Printable(source),
                     timeoutMs);
    MediaInfo info;
    info.timedOut = true;
    return info;
}

} // namespace

MediaInfo HFfmpegHelper::GetMediaInfo(const QString &source, int timeoutMs)
{
    MediaInfo info;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    AVFormatContext *opened = avformat_alloc_context();
    if (!opened)
        return info;
    opened->interrupt_callback.callback = &DeadlinePassed;
    opened->interrupt_callback.opaque = &deadline;
    const QByteArray path = QFile::encodeName(source);
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", ProtocolWhitelist(), 0);
    // Frees the context when it fails.
    const int openResult = avformat_open_input(&opened, path.constData(), nullptr, &options);
    av_dict_free(&options);
    if (openResult < 0) {
        if (DeadlinePassed(&deadline))
            return TimedOut(source, timeoutMs);
        LogNoInformation(HLogLevel::Info, "No media information of {}: it cannot be opened ({})", Printable(source),
                         openResult);
        return info;
    }
    std::unique_ptr<AVFormatContext, InputCloser> context(opened);
    if (avformat_find_stream_info(context.get(), nullptr) < 0) {
        if (DeadlinePassed(&deadline))
            return TimedOut(source, timeoutMs);
        return info;
    }
    if (context->duration > 0)
        info.duration = context->duration / (AV_TIME_BASE / 1000);
    const int index = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return info;
    const AVCodecParameters *parameters = context->streams[index]->codecpar;
    info.codec = QString::fromLatin1(avcodec_get_name(parameters->codec_id));
    info.width = parameters->width;
    info.height = parameters->height;
    return info;
}

const char *HFfmpegHelper::ProtocolWhitelist()
{
    return "file,http,https,httpproxy,tcp,tls,udp,rtp,srtp,rtsp,rtsps,rtmp,rtmps,rtmpt,rtmpts,crypto";
}

} // namespace Lumo
