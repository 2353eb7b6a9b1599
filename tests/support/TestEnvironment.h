#pragma once

#include <QString>

// Per-process test surroundings: the temporary folder that stands in for the
// user's home and configuration folders, and the built application folder.
namespace TestEnvironment {
QString TempRoot();
QString AppDir();
// Today's general log of a module (the library's file name without "lib" and
// suffix, as its logger names it); empty while there is none.
QString ModuleLog(const QString &module);
// A copy of a built plug-in in a new folder of its own under TempRoot(), so that
// it loads as a library of its own; returns the folder, with a trailing "/".
QString PluginCopy(const QString &builtPlugin);
}
