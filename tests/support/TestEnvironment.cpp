#include "TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace TestEnvironment {

QString TempRoot()
{
    return qEnvironmentVariable("LUMO_TEST_ROOT");
}

QString AppDir()
{
    const QString dir = qEnvironmentVariable("LUMO_APP_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString ModuleLog(const QString &module)
{
    QFile file(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/logs/" + module + "_log_"
               + QDate::currentDate().toString("yyyy-MM-dd") + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace TestEnvironment
