#pragma once

#include "ZonekitGlobal.h"

#include <QString>
#include <QStringList>

namespace Lumo {

// Opening a resource's source document in the desktop's program for it. The
// path comes from a resource file, which may have been copied from anywhere, so
// only a document of the expected kind is handed over: never a program, a
// script or a launcher that the desktop would run.
class ZONEKIT_EXPORT HLocalDocument
{
public:
    // An existing regular file, not executable, whose suffix (any letter case)
    // is one of `suffixes` ("docx"); otherwise false with the reason.
    static bool MayOpen(const QString &path, const QStringList &suffixes, QString *reason = nullptr);
    // Hands the document to the desktop when MayOpen allows it; a refusal and a
    // desktop that cannot open it are logged. True when it was handed over.
    static bool Open(const QString &path, const QStringList &suffixes);
};

} // namespace Lumo
