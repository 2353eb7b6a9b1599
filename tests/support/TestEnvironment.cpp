#include "TestEnvironment.h"

#include <QDir>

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

} // namespace TestEnvironment
