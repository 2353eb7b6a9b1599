#include "HFfmpegHelper.h"

#include "HLogger.h"

#include <QFile>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Lumo {

namespace {

// Closes the input however the probe ends.
struct InputCloser {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};

} // namespace

MediaInfo HFfmpegHelper::GetMediaInfo(const QString &file)
{
    MediaInfo info;
    AVFormatContext *opened = nullptr;
    const QByteArray path = QFile::encodeName(file);
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", ProtocolWhitelist(), 0);
    const int openResult = avformat_open_input(&opened, path.constData(), nullptr, &options);
    av_dict_free(&options);
    if (openResult < 0) {
        LogInfo("No media information of {}: it cannot be opened ({})", file.toStdString(), openResult);
        return info;
    }
    std::unique_ptr<AVFormatContext, InputCloser> context(opened);
    if (avformat_find_stream_info(context.get(), nullptr) < 0)
        return info;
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
