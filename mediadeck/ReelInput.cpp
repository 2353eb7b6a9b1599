/*
 * Opens a source through FFmpeg and turns its packets into video frames, returned one per call,
 * and sound frames, pushed to a callback. Packets come from the demuxer or from a queue of video
 * packets set aside while sound was read ahead, and the decoding loop does not see the difference.
 * A null entry in that queue marks the end of a pass, so the demuxer may already be in the next
 * pass while pictures finish the last. The interrupt that FFmpeg polls while blocking also
 * measures silence. Open must have succeeded before anything is read, sought or measured.
 */
#include "ReelInput.h"

#include "ReelSource.h"

#include "HFfmpegHelper.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Reelcore {

namespace {

// How much video may wait while the sound is read ahead: a file whose sound
// stops early is not read into memory to its end.
constexpr std::size_t MaxKeptPackets = 1024;
// This is 67108864 bytes; the limit is checked before each read, so the last packet kept may go
// past it.
constexpr long long MaxKeptBytes = 64 << 20;

std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

void RegisterDevices()
{
    static std::once_flag once;
    std::call_once(once, [] { avdevice_register_all(); });
}

} // namespace

ReelInput::ReelInput()
    : audioFrame(av_frame_alloc())
    , packet(av_packet_alloc())
{
}

ReelInput::~ReelInput()
{
    // The FFmpeg calls below accept pointers that are still null, so an input whose Open failed
    // halfway is destroyed the same way.
    DropKeptPackets();
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_close_input(&format);
    av_frame_free(&audioFrame);
    av_packet_free(&packet);
}

bool ReelInput::Open(const ReelSource &source, const AVIOInterruptCB &interrupt, bool withAudio, int silenceMs,
                     std::string *reason)
{
    outerCallback = interrupt.callback;
    outerOpaque = interrupt.opaque;
    silence = std::chrono::milliseconds(std::max(silenceMs, 0));
    const AVInputFormat *inputFormat = nullptr;
    if (!source.inputFormat.empty()) {
        RegisterDevices();
        inputFormat = av_find_input_format(source.inputFormat.c_str());
        if (!inputFormat) {
            *reason = "no input format " + source.inputFormat;
            return false;
        }
    }
    // Allocated here rather than by avformat_open_input, so that the interrupt is in place before
    // the first blocking call.
    format = avformat_alloc_context();
    if (!format || !audioFrame || !packet) {
        *reason = ErrorText(AVERROR(ENOMEM));
        return false;
    }
    format->interrupt_callback = {&ReelInput::Interrupted, this};
    StartListening();
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", Lumo::HFfmpegHelper::ProtocolWhitelist(), 0);
    for (const auto &option : source.options)
        av_dict_set(&options, option.first.c_str(), option.second.c_str(), 0);
    const int opened = avformat_open_input(&format, source.url.c_str(), inputFormat, &options);
    // What is left in the dictionary are options nothing consumed; an unknown option does not fail
    // the opening.
    av_dict_free(&options);
    if (opened < 0) {
        *reason = Reason(opened); // the context is freed by the failed open
        return false;
    }
    const int found = avformat_find_stream_info(format, nullptr);
    if (found < 0) {
        *reason = Reason(found);
        return false;
    }
    videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0) {
        *reason = "no video stream (" + ErrorText(videoIndex) + ")";
        return false;
    }
    if (!OpenDecoder(videoIndex, &video, reason))
        return false;
    if (withAudio) {
        // Passing the video stream makes FFmpeg prefer sound from the same program when a source
        // carries several.
        audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        std::string ignored; // a file whose sound cannot be decoded still plays its pictures
        if (audioIndex >= 0 && !OpenDecoder(audioIndex, &audio, &ignored))
            audioIndex = -1;
    }
    // The time from here to the first NextVideoFrame is then not counted as silence.
    readEndedAt = std::chrono::steady_clock::now();
    return true;
}

bool ReelInput::OpenDecoder(int streamIndex, AVCodecContext **decoder, std::string *reason)
{
    const AVCodecParameters *parameters = format->streams[streamIndex]->codecpar;
    const AVCodec *codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        *reason = std::string("no decoder for ") + avcodec_get_name(parameters->codec_id);
        return false;
    }
    *decoder = avcodec_alloc_context3(codec);
    if (!*decoder) {
        *reason = ErrorText(AVERROR(ENOMEM));
        return false;
    }
    int result = avcodec_parameters_to_context(*decoder, parameters);
    if (result >= 0) {
        (*decoder)->thread_count = 0; // as many as the cores the process may use
        (*decoder)->pkt_timebase = format->streams[streamIndex]->time_base;
        result = avcodec_open2(*decoder, codec, nullptr);
    }
    if (result < 0) {
        *reason = ErrorText(result);
        // Also sets the caller's pointer back to null, which HasAudio and the later null checks on
        // the sound decoder rely on.
        avcodec_free_context(decoder);
        return false;
    }
    return true;
}

double ReelInput::DurationMs() const
{
    const AVStream *stream = format->streams[videoIndex];
    // Stream durations count in the stream's time base: 180000 units of 1/90000 s give 2000 ms.
    // The container's duration below is in microseconds, hence its division by 1000.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return stream->duration * av_q2d(stream->time_base) * 1000.0;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        return format->duration / double(AV_TIME_BASE / 1000);
    return 0.0;
}

double ReelInput::FramePeriodMs() const
{
    const AVRational rate = av_guess_frame_rate(format, format->streams[videoIndex], nullptr);
    // A rate of 30000/1001 gives about 33.37 ms; an unknown rate is taken as 25 pictures a second.
    return rate.num > 0 && rate.den > 0 ? 1000.0 * rate.den / rate.num : 40.0;
}

int ReelInput::QuarterTurns() const
{
    return Lumo::HFfmpegHelper::QuarterTurns(format->streams[videoIndex]);
}

bool ReelInput::HasLengthAndSeeks() const
{
    return DurationMs() > 0.0 && format->pb && (format->pb->seekable & AVIO_SEEKABLE_NORMAL);
}

bool ReelInput::IsDevice() const
{
    return format->iformat && (format->iformat->flags & AVFMT_NOFILE);
}

// FFmpeg calls this repeatedly while it blocks, and a nonzero result aborts the call. The caller's
// own interrupt is asked first, so a stop it wants is not recorded as silence.
int ReelInput::Interrupted(void *opaque)
{
    ReelInput *input = static_cast<ReelInput *>(opaque);
    if (input->outerCallback && input->outerCallback(input->outerOpaque))
        return 1;
    return input->SilentTooLong() ? 1 : 0;
}

bool ReelInput::SilentTooLong()
{
    if (silence.count() == 0)
        return false;
    const auto now = std::chrono::steady_clock::now();
    const long long bytes = format && format->pb ? format->pb->bytes_read : 0;
    // Any change in the byte count is a sign of life, even if no whole packet has come out of it
    // yet.
    if (bytes != bytesSeen) {
        bytesSeen = bytes;
        heardAt = now;
        return false;
    }
    wentSilent = now - heardAt >= silence;
    return wentSilent;
}

void ReelInput::StartListening()
{
    heardAt = std::chrono::steady_clock::now();
    readEndedAt = heardAt;
    wentSilent = false;
}

// An interrupted call returns only a general code, so the flag decides the text.
std::string ReelInput::Reason(int code) const
{
    return wentSilent ? "nothing came for " + std::to_string(silence.count()) + " ms" : ErrorText(code);
}

ReelInput::Result ReelInput::NextVideoFrame(AVFrame *frame, const AudioSink &audioSink, std::string *reason)
{
    // Example for the shift: the last byte came at 10.0 s, the read ended at 10.2 and the next
    // begins at 13.2. heardAt moves to 13.0, so the silence still counts 0.2 s.
    if (wentSilent)
        StartListening(); // a silence said is listened past anew
    else
        heardAt += std::chrono::steady_clock::now() - readEndedAt; // the time between reads is no silence
    const Result result = ReadVideoFrame(frame, audioSink, reason);
    readEndedAt = std::chrono::steady_clock::now();
    return result;
}

ReelInput::Result ReelInput::ReadVideoFrame(AVFrame *frame, const AudioSink &audioSink, std::string *reason)
{
    for (;;) {
        // The decoder is emptied first, and a packet is read only when it asks for more with
        // EAGAIN, since one packet may yield no frame or several.
        const int received = avcodec_receive_frame(video, frame);
        if (received == 0)
            return Result::Frame;
        if (received == AVERROR_EOF)
            return Result::End;
        if (received != AVERROR(EAGAIN)) {
            *reason = ErrorText(received);
            return Result::Failed;
        }
        const int read = ReadPacket();
        if (wentSilent) {
            // What the demuxer hands out after the interrupt was held from before the silence.
            if (read >= 0)
                av_packet_unref(packet);
            *reason = Reason(read);
            return Result::Silent;
        }
        // Some demuxers report a cut-off file as an error; with the byte stream at its end, that
        // ends the pass too.
        if (read == AVERROR_EOF || (read < 0 && format->pb && avio_feof(format->pb))) {
            // From here the decoder gives its delayed frames, then AVERROR_EOF, which the top of
            // the loop returns as End. It must be flushed before it takes packets again.
            avcodec_send_packet(video, nullptr); // hands out the frames still inside
            continue;
        }
        if (read < 0) {
            *reason = Reason(read);
            return Result::Failed;
        }
        if (packet->stream_index == videoIndex)
            avcodec_send_packet(video, packet); // a damaged packet is skipped; the next key frame mends it
        else if (packet->stream_index == audioIndex)
            DecodeAudio(packet, audioSink);
        av_packet_unref(packet);
    }
}

void ReelInput::ReadSoundAhead(const AudioSink &audioSink, const std::function<bool()> &soundWanted)
{
    if (!audio)
        return;
    StartListening();
    while (readAheadEnd == 0 && keptVideo.size() < MaxKeptPackets && keptBytes < MaxKeptBytes && soundWanted()) {
        const int read = ReadFromFile();
        // Only one pass is read ahead: a second end, met before TakeRewoundPass took the first, is
        // stored in readAheadEnd instead.
        if (read == AVERROR_EOF && rewoundPassMs < 0.0 && RewindAhead())
            continue;
        if (read < 0) {
            readAheadEnd = read; // NextVideoFrame meets it after the kept packets
            return;
        }
        if (packet->stream_index == audioIndex) {
            if (rewoundPassMs >= 0.0) {
                // With a pass of 10000 ms, sound at 20 ms in the new pass is handed on as 10020;
                // NaN stays NaN.
                const double passMs = rewoundPassMs;
                DecodeAudio(packet, [&](const AVFrame *frame, double ptsMs) { audioSink(frame, ptsMs + passMs); });
            } else {
                DecodeAudio(packet, audioSink);
            }
        } else if (packet->stream_index == videoIndex) {
            AVPacket *kept = av_packet_alloc();
            if (!kept) {
                readAheadEnd = AVERROR(ENOMEM);
                av_packet_unref(packet);
                return;
            }
            // Hands over the payload without a copy and leaves packet blank, so the unref at the
            // loop's end has nothing to release.
            av_packet_move_ref(kept, packet);
            keptBytes += kept->size;
            keptVideo.push_back(kept);
        }
        av_packet_unref(packet);
    }
}

bool ReelInput::RewindAhead()
{
    // The last picture needs its time on screen even if the file states less: 10000 ms stated,
    // with a last picture at 9980 and a 40 ms period, gives 10020. It also covers an unknown
    // duration of 0.
    const double passMs = std::max(DurationMs(), lastVideoMs + FramePeriodMs());
    // Nothing has been changed yet on failure, so the caller records a plain end of file.
    if (av_seek_frame(format, videoIndex, VideoStart(), AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // The sound decoder holds nothing across packets worth keeping past the file's end.
    avcodec_flush_buffers(audio);
    keptVideo.push_back(nullptr);
    rewoundPassMs = passMs;
    lastVideoMs = 0.0;
    return true;
}

bool ReelInput::TakeRewoundPass(double *passMs)
{
    if (rewoundPassMs < 0.0)
        return false;
    *passMs = rewoundPassMs;
    // Clearing it lets ReadSoundAhead rewind again at the next end, and sound read from now on
    // keeps its times unshifted.
    rewoundPassMs = -1.0;
    avcodec_flush_buffers(video); // out of its end: it takes the next pass's packets
    return true;
}

int ReelInput::ReadFromFile()
{
    const int read = av_read_frame(format, packet);
    if (read >= 0 && packet->stream_index == videoIndex) {
        const long long pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // Packets come in decoding order, so times may run 0, 120, 40, 80; the maximum keeps 120.
        if (pts != AV_NOPTS_VALUE)
            lastVideoMs = std::max(lastVideoMs, ToMs(pts, videoIndex));
    }
    return read;
}

int ReelInput::ReadPacket()
{
    // Kept packets go first because they were read earlier. A stored end comes back on each call
    // until DropKeptPackets clears it.
    if (keptVideo.empty())
        return readAheadEnd != 0 ? readAheadEnd : ReadFromFile();
    AVPacket *kept = keptVideo.front();
    keptVideo.pop_front();
    if (!kept)
        return AVERROR_EOF; // where the file ended before ReadSoundAhead went on from its start
    // Taken off before the move, which resets the size of kept.
    keptBytes -= kept->size;
    av_packet_move_ref(packet, kept);
    av_packet_free(&kept);
    return 0;
}

void ReelInput::DropKeptPackets()
{
    // av_packet_free accepts null, so the mark of a pass's end needs no case of its own.
    for (AVPacket *kept : keptVideo)
        av_packet_free(&kept);
    keptVideo.clear();
    keptBytes = 0;
    readAheadEnd = 0;
    rewoundPassMs = -1.0;
    lastVideoMs = 0.0;
}

void ReelInput::DropHeld()
{
    // The demuxer handed out what it held when the read was interrupted, and
    // its parser is kept: a fresh one would lose the first picture sent next.
    avcodec_flush_buffers(video);
    if (audio)
        avcodec_flush_buffers(audio);
    if (format->pb) {
        // The interrupted read marked the input ended; the source may still send.
        format->pb->eof_reached = 0;
        format->pb->error = 0;
    }
}

void ReelInput::DecodeAudio(const AVPacket *audioPacket, const AudioSink &audioSink)
{
    if (avcodec_send_packet(audio, audioPacket) < 0)
        return;
    // The frame is released after each call, so the sink must take what it needs before it
    // returns. Sound that fails to decode is dropped without a report.
    while (avcodec_receive_frame(audio, audioFrame) == 0) {
        const long long pts = audioFrame->best_effort_timestamp;
        audioSink(audioFrame, pts == AV_NOPTS_VALUE ? std::nan("") : ToMs(pts, audioIndex));
        av_frame_unref(audioFrame);
    }
}

double ReelInput::PtsMs(const AVFrame *frame) const
{
    const long long pts = frame->best_effort_timestamp;
    // Unlike sound, a picture without a time is placed at 0 rather than NaN.
    return pts == AV_NOPTS_VALUE ? 0.0 : ToMs(pts, videoIndex);
}

double ReelInput::ToMs(long long timestamp, int streamIndex) const
{
    const AVStream *stream = format->streams[streamIndex];
    // Both streams are measured from the video's start, which keeps them in step: if video starts
    // at 1000 ms, sound stamped 72000 in units of 1/48000 s lies at 500. Sound from before the
    // first picture comes out negative.
    const AVStream *clock = format->streams[videoIndex];
    const long long start = clock->start_time == AV_NOPTS_VALUE ? 0 : clock->start_time;
    const double startMs = start * av_q2d(clock->time_base) * 1000.0;
    return timestamp * av_q2d(stream->time_base) * 1000.0 - startMs;
}

long long ReelInput::VideoStart() const
{
    const long long start = format->streams[videoIndex]->start_time;
    return start == AV_NOPTS_VALUE ? 0 : start;
}

bool ReelInput::Seek(double ms)
{
    const long long target =
        VideoStart() + static_cast<long long>(ms / 1000.0 / av_q2d(format->streams[videoIndex]->time_base));
    const int result = av_seek_frame(format, videoIndex, target, AVSEEK_FLAG_BACKWARD);
    // Done even if the seek failed: the queue, a stored end and the decoders' contents all belong
    // to the old position.
    DropKeptPackets();
    avcodec_flush_buffers(video);
    if (audio)
        avcodec_flush_buffers(audio);
    return result >= 0;
}

} // namespace Reelcore
