#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures and files for the image plug-in tests.
namespace PictureFixtures {

// A committed GIF of three 16 x 16 frames, red, green and blue, 100 ms each.
QString RgbGif();
constexpr int kRgbDelayMs = 100;
// Two frames, red then blue, of five seconds each.
QString SlowGif();
// SlowGif's frames made ten minutes long, written under the test's temporary root.
QString EndlessFrameGif();
// A GIF of one green frame.
QString OneFrameGif();

// The colour of a picture by its centre: 'R', 'G', 'B', or '?' for anything else.
char ColourOf(const QImage &image);
// A PNG of one colour under the test's temporary root; returns its path.
QString WritePicture(const QString &name, const QSize &size, Qt::GlobalColor colour = Qt::darkCyan);
QString WriteFile(const QString &name, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

} // namespace PictureFixtures
