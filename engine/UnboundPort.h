#pragma once

#include <QString>

// The device name a display port holds while it is bound to no display. It is
// data of the project file, not a text shown: written in the one language
// always, and read in either language that files were written in before.
namespace UnboundPort {

QString DeviceName();
bool IsUnbound(const QString &deviceName);

} // namespace UnboundPort
