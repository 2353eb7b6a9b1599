#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// A stand-in for a photo: an opaque gradient from the top-left corner to the
// bottom-right one, for look programs to draw on and show.
QImage DiagonalGradient(const QSize &size, const QColor &from, const QColor &to);
