#include "HThumbnailFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

HThumbnailFile::Outcome HThumbnailFile::Ensure(const QString &source, const QString &thumbnail, const QSize &size)
{
    if (QFile::exists(thumbnail))
        return Present;
    QImageReader reader(source);
    reader.setAutoDetectImageFormat(true);
    reader.setDecideFormatFromContent(true);
    const QSize reported = reader.size();
    if (reported.width() == 0 || reported.height() == 0)
        return ZeroSize;
    reader.setQuality(0);
    reader.setScaledSize(size);
    const QImage image = reader.read();
    return !image.isNull() && image.save(thumbnail) ? Written : NotWritten;
}
