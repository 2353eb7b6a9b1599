/*
 * Answers where a test process finds its folders, from the environment variables main sets before
 * any test runs, and reads logs and copies plug-ins there.
 */
#include "TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString PluginCopy(const QString &builtPlugin)
{
    // Counts calls within the process: the first copy goes to plugins-1/, the next to plugins-2/,
    // so no two share a folder.
    static int count = 0;
    const QString folder = TempRoot() + QString("/plugins-%1/").arg(++count);
    QDir().mkpath(folder);
    QFile::copy(builtPlugin, folder + QFileInfo(builtPlugin).fileName());
    return folder;
}

} // namespace TestEnvironment
