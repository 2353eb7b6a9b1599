#include "HThumbnailFile.h"

#include "HPictureFile.h"

#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>

namespace {

// Set on every thumbnail written as the picture is shown. A thumbnail without
// it, of a photo that states an orientation, was written on its side by an
// earlier build and is written again.
const char UprightKey[] = "Upright";

bool WrittenOnItsSide(const QString &source, const QString &thumbnail)
{
    QImageReader photo(source);
    if (photo.transformation() == QImageIOHandler::TransformationNone)
        return false;
    return QImageReader(thumbnail).text(UprightKey).isEmpty();
}

} // namespace

HThumbnailFile::Outcome HThumbnailFile::Ensure(const QString &source, const QString &thumbnail, const QSize &size)
{
    if (QFile::exists(thumbnail) && !WrittenOnItsSide(source, thumbnail))
        return Present;
    QImageReader reader(source);
    Lumo::HPictureFile::Prepare(reader);
    const QSize reported = reader.size();
    if (reported.width() == 0 || reported.height() == 0)
        return ZeroSize;
    reader.setQuality(0);
    Lumo::HPictureFile::ScaleTo(reader, size);
    QImage image = reader.read();
    if (image.isNull())
        return NotWritten;
    image.setText(UprightKey, QStringLiteral("1"));
    return image.save(thumbnail) ? Written : NotWritten;
}
