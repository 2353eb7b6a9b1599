#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>
#include <QString>

namespace Lumo {

// Writes files whole or not at all: a crash, a full disk or a file size limit
// never leaves half a file, and a failed write keeps the old one.
class CORELIB_EXPORT HFileWriter
{
public:
    // Creates missing parent folders.
    static bool WriteWhole(const QString &path, const QByteArray &bytes);
};

} // namespace Lumo
