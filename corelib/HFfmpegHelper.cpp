#include "HFfmpegHelper.h"

#include "HLogger.h"
#include "HMediaAddress.h"

#include <QFile>

#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace Lumo {

namespace {

using Clock = std::chrono::steady_clock;

// Closes the input however the probe ends.
struct InputCloser {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};

// When a probe must end, and whether FFmpeg was told to break off. Only the
// probing thread touches it.
struct Deadline {
    Clock::time_point at;
    const std::atomic<bool> *stop = nullptr;
    bool struck = false;
};

bool Passed(const Deadline &deadline)
{
    return Clock::now() >= deadline.at || (deadline.stop && deadline.stop->load());
}

// FFmpeg asks this between its blocking steps; a true answer ends the step
// with AVERROR_EXIT. Some steps take that as an end of input and report
// success, so the answer is remembered.
int BreakOff(void *opaque)
{
    auto *deadline = static_cast<Deadline *>(opaque);
    if (!Passed(*deadline))
        return 0;
    deadline->struck = true;
    return 1;
}

std::string Printable(const QString &source)
{
    return HMediaAddress::Printable(source).toStdString();
}

// Why a source shows no media information is read while the program runs, so
// the line goes to the disk at once; such lines are rare.
template <typename... Args>
void LogNoInformation(HLogger *logger, HLogLevel level, fmt::format_string<Args...> format, Args &&...args)
{
    logger->log(level, format, std::forward<Args>(args)...);
    logger->flush();
}

MediaInfo TimedOut(HLogger *logger, const std::string &printable, int timeoutMs)
{
    LogNoInformation(logger, HLogLevel::Warning, "No media information of {}: no answer within {} ms", printable,
                     timeoutMs);
    MediaInfo info;
    info.timedOut = true;
    return info;
}

} // namespace

MediaInfo HFfmpegHelper::GetMediaInfo(const QString &source, int timeoutMs, const std::atomic<bool> *stop)
{
    MediaInfo info;
    Deadline deadline{Clock::now() + std::chrono::milliseconds(timeoutMs), stop};
    // Made before anything can block: a probe whose caller stopped waiting may
    // end while the process exits, when Qt's and function statics are gone.
    const std::string printable = Printable(source);
    HLogger *logger = HLogger::Instance();
    AVFormatContext *opened = avformat_alloc_context();
    if (!opened)
        return info;
    opened->interrupt_callback.callback = &BreakOff;
    opened->interrupt_callback.opaque = &deadline;
    const QByteArray path = QFile::encodeName(source);
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", ProtocolWhitelist(), 0);
    // Frees the context when it fails.
    const int openResult = avformat_open_input(&opened, path.constData(), nullptr, &options);
    av_dict_free(&options);
    if (openResult < 0) {
        if (deadline.struck || Passed(deadline))
            return TimedOut(logger, printable, timeoutMs);
        LogNoInformation(logger, HLogLevel::Info, "No media information of {}: it cannot be opened ({})", printable,
                         openResult);
        return info;
    }
    std::unique_ptr<AVFormatContext, InputCloser> context(opened);
    const int analysis = avformat_find_stream_info(context.get(), nullptr);
    if (deadline.struck || (analysis < 0 && Passed(deadline)))
        return TimedOut(logger, printable, timeoutMs);
    if (analysis < 0)
        return info;
    if (context->duration > 0)
        info.duration = context->duration / (AV_TIME_BASE / 1000);
    const int index = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return info;
    const AVCodecParameters *parameters = context->streams[index]->codecpar;
    info.codec = QString::fromLatin1(avcodec_get_name(parameters->codec_id));
    const bool sideways = QuarterTurns(context->streams[index]) % 2 == 1;
    info.width = sideways ? parameters->height : parameters->width;
    info.height = sideways ? parameters->width : parameters->height;
    return info;
}

int HFfmpegHelper::QuarterTurns(const AVStream *stream)
{
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // The matrix turns counter-clockwise; an angle between the quarters is taken to the nearest.
    const double clockwise = -av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(clockwise))
        return 0;
    const long quarters = std::lround(clockwise / 90.0);
    return int(((quarters % 4) + 4) % 4);
}

QString HFfmpegHelper::UnknownCodec()
{
    return QStringLiteral("unknown");
}

const char *HFfmpegHelper::ProtocolWhitelist()
{
    return "file,http,https,httpproxy,tcp,tls,udp,rtp,srtp,srt,rtsp,rtsps,rtmp,rtmps,rtmpt,rtmpts,mmsh,mmst,crypto";
}

} // namespace Lumo
