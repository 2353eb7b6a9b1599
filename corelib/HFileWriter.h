#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QSaveFile;

namespace Lumo {

// Writes files whole or not at all: a crash, a full disk or a file size limit
// never leaves half a file, and a failed write keeps the old one.
class CORELIB_EXPORT HFileWriter
{
    Q_DECLARE_TR_FUNCTIONS(HFileWriter)

public:
    // Makes a missing parent folder only inside the program's own folder of the
    // home: elsewhere a folder that is gone (a show's share unmounted) stays
    // gone, and the write fails rather than land where nobody looks. On
    // failure `reason`, when given, is the system's.
    static bool WriteWhole(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
    // True when `folder` lies in the program's own folder of the home.
    static bool IsProgramsOwn(const QString &folder);
    // Why `file` failed, as the system says (see SystemReason): QSaveFile says
    // of a file that takes no write only that it is not writable, not why
    // (read-only medium, permissions).
    static QString Refusal(const QSaveFile &file);
    // Why a write of `file` failed, found without changing the file: the
    // system's refusal, or else that the write did not complete on its way.
    static QString WhyNotWritten(const QString &file);
};

} // namespace Lumo
