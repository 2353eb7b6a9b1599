#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// A stand-in for a photo: an opaque gradient from the top-left corner to the
// bottom-right one, for look programs to draw on and show.
QImage DiagonalGradient(const QSize &size, const QColor &from, const QColor &to);

// The stand-in photo of the area look programs: 320 x 180, a white frame and a
// large label in the middle.
QImage LabelledPicture(const QColor &from, const QColor &to, const QString &label);

// A generated picture over the dark canvas colour with a margin of 20 pixels,
// so that a transparent background shows.
QImage OnBackdrop(const QPixmap &picture);
