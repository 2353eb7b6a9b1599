/*
 * Scales a pixel position linearly; the slider's width must not be 0.
 */
#include "HSliderPointer.h"

#include <QSlider>

int HSliderPointer::ValueAt(const QSlider &slider, int x)
{
    const double ratio = double(x) / double(slider.width());
    // Width 200, range 10 to 110: x 50 gives 35.
    return int(double(slider.maximum() - slider.minimum()) * ratio + double(slider.minimum()));
}
