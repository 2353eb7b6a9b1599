#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOInterruptCB;
struct AVPacket;

namespace Reelcore {

struct ReelSource;

// One opened source: its demuxer and the decoders of its best video stream and
// (when asked) its best audio stream. Used by the player's thread alone.
class ReelInput
{
public:
    enum class Result { Frame, End, Failed, Silent };
    // ptsMs is NaN for sound that carries no time.
    using AudioSink = std::function<void(const AVFrame *frame, double ptsMs)>;

    ReelInput();
    ~ReelInput();

    // Every protocol outside the player's list is refused, also inside
    // playlists; interrupt ends a blocking open or read, and so does a source
    // from which nothing comes for silenceMs (0: waited for however long).
    // False with FFmpeg's reason.
    bool Open(const ReelSource &source, const AVIOInterruptCB &interrupt, bool withAudio, int silenceMs,
              std::string *reason);

    double DurationMs() const; // of the video stream, else of the container; 0 when unknown
    double FramePeriodMs() const;
    // Clockwise quarter turns that show the video upright.
    int QuarterTurns() const;
    // A source with a length that can be read from any place: a file, also
    // one fetched over the network, rather than a stream that sets its pace.
    bool HasLengthAndSeeks() const;
    // A capture device (the desktop, a camera): it hands out each frame as it takes it.
    bool IsDevice() const;
    bool HasAudio() const { return audio != nullptr; }
    const AVCodecContext *AudioCodec() const { return audio; }

    // Decodes the next video frame; audio frames met on the way go to audioSink.
    // End at the end of the input (or when a stream closes), Failed with a
    // reason when reading or decoding breaks, Silent with a reason once nothing
    // came for the silence bound while reading (the time between calls does not count).
    Result NextVideoFrame(AVFrame *frame, const AudioSink &audioSink, std::string *reason);
    // Reads on while soundWanted holds, decoding the sound and keeping the video
    // packets met on the way for NextVideoFrame: the output device takes its sound
    // well ahead of the pictures, further than a decoder without frame threads reads.
    // At the end of the file it goes on from its start, so that the next pass's
    // sound follows the last one's before the device runs out: that sound is
    // given a pass's length later, and NextVideoFrame ends the pass where the
    // file ended (see TakeRewoundPass).
    void ReadSoundAhead(const AudioSink &audioSink, const std::function<bool()> &soundWanted);
    // After NextVideoFrame ended a pass that ReadSoundAhead already read on from
    // its start: true with the pass's length, and the next pass's pictures follow.
    bool TakeRewoundPass(double *passMs);
    // After Silent: drops what the decoders still hold from before the
    // silence, so that reading goes on with what the source sends next.
    void DropHeld();
    // The frame's position from the start of the video stream.
    double PtsMs(const AVFrame *frame) const;
    // Goes to the key frame at or before ms; the caller skips frames before ms.
    bool Seek(double ms);

private:
    static int Interrupted(void *input);
    // Whether nothing came for the silence bound while opening or reading.
    bool SilentTooLong();
    void StartListening();
    Result ReadVideoFrame(AVFrame *frame, const AudioSink &audioSink, std::string *reason);
    std::string Reason(int code) const;
    bool OpenDecoder(int streamIndex, AVCodecContext **decoder, std::string *reason);
    void DecodeAudio(const AVPacket *packet, const AudioSink &audioSink);
    // The next packet: one kept by ReadSoundAhead, else read now; FFmpeg's result.
    int ReadPacket();
    // av_read_frame, noting the pass's last picture time.
    int ReadFromFile();
    // Goes on reading from the file's start, the pass's end marked among the kept packets.
    bool RewindAhead();
    void DropKeptPackets();
    double ToMs(long long timestamp, int streamIndex) const;
    long long VideoStart() const; // in the video stream's time base

    AVFormatContext *format = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *audio = nullptr;
    AVFrame *audioFrame = nullptr;
    AVPacket *packet = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    // Read and written on the thread that opens and reads, where FFmpeg asks the interrupt.
    int (*outerCallback)(void *) = nullptr; // the interrupt the caller gave
    void *outerOpaque = nullptr;
    std::chrono::milliseconds silence{0};
    std::chrono::steady_clock::time_point heardAt; // moved on by the time spent between reads
    std::chrono::steady_clock::time_point readEndedAt;
    long long bytesSeen = 0;
    bool wentSilent = false;
    std::deque<AVPacket *> keptVideo; // read ahead for the sound, oldest first
    long long keptBytes = 0;
    int readAheadEnd = 0; // what ended the reading ahead (end of file, failure); 0 while it can go on
    double lastVideoMs = 0.0; // the latest picture time read in this pass
    // Set when ReadSoundAhead went on from the file's start: a null packet among
    // the kept ones marks where the file ended.
    double rewoundPassMs = -1.0;
};

} // namespace Reelcore
