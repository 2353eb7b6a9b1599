#pragma once

#include <QImage>

#include <functional>

// Median time of one call of frame(), in ms, after a short warm-up, over
// about `seconds` of calls: the median keeps a busy machine's hiccups out.
double MedianMilliseconds(const std::function<void()> &frame, double seconds);

// The mean absolute difference of two frames of one size, per channel over
// the whole frame; the largest of the four channels'.
double MeanAbsoluteDifference(const QImage &a, const QImage &b);
