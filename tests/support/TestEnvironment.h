#pragma once

#include <QString>

// Per-process test surroundings: the temporary folder that stands in for the
// user's home and configuration folders, and the built application folder.
namespace TestEnvironment {
QString TempRoot();
QString AppDir();
}
