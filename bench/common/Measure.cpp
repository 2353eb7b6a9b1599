/*
 * Times a repeated callback and compares two images, each reduced to one number; the two functions
 * share no state.
 */
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

double MedianMilliseconds(const std::function<void()> &frame, double seconds)
{
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 3; ++i)
        frame();
    std::vector<double> times;
    const Clock::time_point start = Clock::now();
    // A slow frame runs past the time limit until there are 11 samples.
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds || times.size() < 11) {
        const Clock::time_point begin = Clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    // Only the middle element needs its sorted place: 11 samples give index 5, the sixth smallest.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

double MeanAbsoluteDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    // Images that can't be compared score 255, the largest difference a channel can have.
    if (x.size() != y.size() || x.isNull())
        return 255;
    double sums[4] = {};
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        // Walks bytes, four to a pixel, so i % 4 is the channel.
        for (int i = 0; i < x.width() * 4; ++i)
            sums[i % 4] += std::abs(int(p[i]) - int(q[i]));
    }
    return *std::max_element(sums, sums + 4) / (double(x.width()) * x.height());
}
