#pragma once

#include <QList>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

// What a soak watches of its own process: resident memory, threads and open
// descriptors, and the frames the canvas draws with the longest gap between
// two. It prints a line a minute and judges the run at the end.
//
// The process is read at every plan switch and the readings are kept in
// windows of 30 s. A window's level is its lowest thread and descriptor count,
// so that a helper thread or file that is still closing at one reading does
// not count as growth; memory compares the last window's lowest reading with
// the plateau window's highest.
//
// Frames are counted on the render thread (atomics); the rest runs on the
// soak's own thread.
class SoakMeter
{
public:
    struct Sample {
        double minutes = 0;
        double residentMb = 0;
        // Qt's pool workers and the event dispatchers' wake-up descriptors
        // are left out: the pool bounds them and ends idle ones.
        int threads = 0;
        int descriptors = 0;
    };

    // A frame was drawn at `nowNs` (monotonic).
    void Frame(qint64 nowNs);
    // The gap is not counted across a pause the soak makes itself.
    void ForgetLastFrame();

    struct Window {
        double minutes = 0;
        double lowestMb = 0;
        double highestMb = 0;
        int threads = 0;
        int descriptors = 0;
        int readings = 0;
    };

    static Sample Take(double minutes);
    // The minute line: minutes, MB, threads, descriptors, frames, longest gap (ms).
    void PrintLine(const Sample &sample, std::FILE *out);
    // Adds a reading to the current window.
    void Read(const Sample &sample);
    // Ends the current window; the first to end at or after the plateau stands for it.
    void CloseWindow(double plateauMinutes);
    // Prints the summary of the last window against the plateau; true when the run passed.
    bool Judge(std::FILE *out) const;

    qint64 Frames() const { return frames; }
    double LongestGapMs() const { return longestGapNs / 1e6; }

private:
    std::atomic<qint64> frames{0};
    std::atomic<qint64> lastFrameNs{0};
    std::atomic<qint64> longestGapNs{0};
    Window current;
    Window last;
    bool havePlateau = false;
    Window plateau;
};
