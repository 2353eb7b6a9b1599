/*
 * Hands the plug-in tests their libraries by copying built fixtures into numbered temporary
 * folders.
 */
#include "PluginFixtures.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace PluginFixtures {

QString LibraryPath(const QString &fixture)
{
    return QStringLiteral(LUMO_FIXTURE_PLUGIN_DIR) + "/lib" + fixture + ".so";
}

QString NewPluginFolder()
{
    static int count = 0;
    // Gives plugins-1, then plugins-2; the closing slash matters, since CopyInto appends the file
    // name directly.
    const QString folder = TestEnvironment::TempRoot() + QString("/plugins-%1/").arg(++count);
    QDir().mkpath(folder);
    return folder;
}

QString CopyInto(const QString &folder, const QString &fixture, const QString &fileName)
{
    const QString target = folder + fileName;
    QFile::copy(LibraryPath(fixture), target);
    return target;
}

QString ZonekitLog()
{
    return TestEnvironment::ModuleLog("Zonekit");
}

} // namespace PluginFixtures
