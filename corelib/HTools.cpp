/*
 * Works out application folders and forwards document conversion calls to the single
 * HDocumentConverter.
 */
#include "HTools.h"

#include "HDocumentConverter.h"

#include <QDir>
#include <QStandardPaths>

namespace Lumo {

QString HTools::AppConfigLocation()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Removes any trailing separator, so callers can append "/..." directly.
    return QDir::cleanPath(folder);
}

QString HTools::DocumentPagesFolder()
{
    return AppConfigLocation() + QStringLiteral("/outputpath/Wps/Generate");
}

void HTools::parseFileInstance(QObject *)
{
    // Only fetches the instance; the receiver is not kept.
    HDocumentConverter::Instance();
}

// The unnamed last argument is ignored; the converter is told the resource id instead.
int HTools::parseFileTask(QObject *receiver, const QString &source, const QString &outputFolder,
                          QString resourceId, QSize size, int)
{
    return HDocumentConverter::Instance()->Submit(receiver, source, outputFolder, resourceId, size);
}

bool HTools::ConversionEnded(int taskId)
{
    return HDocumentConverter::Instance()->Ended(taskId);
}

QStringList HTools::getImages(QObject *, QString resourceId)
{
    return HDocumentConverter::Instance()->Images(resourceId);
}

} // namespace Lumo
