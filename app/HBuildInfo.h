#pragma once

#include <QString>

// What this build of the program is: shown in the about dialog and compared by
// the update service.
namespace HBuildInfo {

inline QString Version() { return QStringLiteral("2.1.1.0"); }
inline QString BuildId() { return QStringLiteral("22551eb5"); }

} // namespace HBuildInfo
