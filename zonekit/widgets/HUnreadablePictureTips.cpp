/*
 * Shows the message and blocks in exec() until it is dismissed.
 */
#include "HUnreadablePictureTips.h"

#include "HMessageBox.h"

#include <QCoreApplication>

namespace Lumo {

void ShowUnreadablePictureTips(QWidget *parent, const char *context, const QString &path)
{
    const auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };
    HMessageBox box(parent, tr("Tips"),
                    tr("The Image format is error or its resolution is out of support:") + "\r\n" + path, tr("OK"),
                    QString(), QString());
    box.exec();
}

} // namespace Lumo
