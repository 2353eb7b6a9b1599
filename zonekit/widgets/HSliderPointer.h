#pragma once

#include "ZonekitGlobal.h"

class QSlider;

// Where a pointer lies on a horizontal slider, as a slider value: the share of
// the width left of x, over the slider's range. Not clamped, so a pointer
// beyond either end gives a value beyond that end.
class ZONEKIT_EXPORT HSliderPointer
{
public:
    static int ValueAt(const QSlider &slider, int x);
};
