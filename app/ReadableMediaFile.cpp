#include "ReadableMediaFile.h"

#include <SystemReason.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("ReadableMediaFile", text);
}

// The suffix names a format Qt reads pictures of.
bool IsPictureFormat(const QString &file)
{
    return QImageReader::supportedImageFormats().contains(QFileInfo(file).suffix().toLower().toLatin1());
}

} // namespace

bool ReadableMediaFile::Check(const QString &file, QString *reason)
{
    QFile media(file);
    if (!media.open(QIODevice::ReadOnly)) {
        *reason = Lumo::SystemReason::Of(media);
        return false;
    }
    if (media.size() == 0) {
        *reason = Tr("the file is empty");
        return false;
    }
    media.close();
    if (!IsPictureFormat(file))
        return true;
    QImageReader picture(file);
    if (picture.size().isValid() || picture.canRead())
        return true;
    *reason = Tr("no picture can be read from it (%1)").arg(picture.errorString());
    return false;
}
