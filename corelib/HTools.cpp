#include "HTools.h"

#include <QDir>
#include <QStandardPaths>

namespace Lumo {

QString HTools::AppConfigLocation()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir::cleanPath(folder);
}

} // namespace Lumo
