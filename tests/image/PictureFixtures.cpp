/*
 * Supplies the image tests with pictures: paths of committed GIFs, files written under the test's
 * temporary root, and a one-letter reading of a picture's centre colour. A changed GIF is built
 * from bytes taken by ReadFile and goes through WriteFile into a new file, so the committed one
 * stays as it is. The writers return the path even when writing fails, so a failure shows only
 * once the file is used.
 */
#include "PictureFixtures.h"

#include "TestEnvironment.h"

#include <QColor>
#include <QFile>

namespace PictureFixtures {

QString RgbGif()
{
    return QStringLiteral(LUMO_IMAGE_TEST_DATA "/rgb.gif");
}

QString SlowGif()
{
    return QStringLiteral(LUMO_IMAGE_TEST_DATA "/slow.gif");
}

QString EndlessFrameGif()
{
    // Each graphic control extension holds its frame's delay in centiseconds.
    QByteArray bytes = ReadFile(SlowGif());
    const QByteArray extension("\x21\xf9\x04", 3);
    const quint16 tenMinutes = 60000;
    for (int at = bytes.indexOf(extension); at >= 0; at = bytes.indexOf(extension, at + 1)) {
        // The delay is stored low byte first, after the three matched bytes and one byte of flags:
        // 60000 is 0xEA60, so 0x60 goes to at + 4 and 0xEA to at + 5.
        bytes[at + 4] = char(tenMinutes & 0xff);
        bytes[at + 5] = char(tenMinutes >> 8);
    }
    return WriteFile("endless.gif", bytes);
}

QString OneFrameGif()
{
    return QStringLiteral(LUMO_IMAGE_TEST_DATA "/one-frame.gif");
}

char ColourOf(const QImage &image)
{
    if (image.isNull())
        return '?';
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    const bool high[3] = {c.red() > 200, c.green() > 200, c.blue() > 200};
    const bool low[3] = {c.red() < 50, c.green() < 50, c.blue() < 50};
    if (high[0] && low[1] && low[2])
        return 'R';
    if (low[0] && high[1] && low[2])
        return 'G';
    if (low[0] && low[1] && high[2])
        return 'B';
    return '?';
}

QString WritePicture(const QString &name, const QSize &size, Qt::GlobalColor colour)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path, "PNG");
    return path;
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace PictureFixtures
