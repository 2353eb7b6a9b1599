#pragma once

#include "CorelibGlobal.h"

#include <QCoreApplication>
#include <QString>

class QFileDevice;

namespace Lumo {

// Why a file operation failed, as the system says: the common reasons in the
// operator's language, any other in the system's own words.
class CORELIB_EXPORT SystemReason
{
    Q_DECLARE_TR_FUNCTIONS(SystemReason)

public:
    // Of an error number (errno).
    static QString Of(int code);
    // Of a file whose operation failed: Qt keeps of the error number only the
    // system's text, which names the common ones alike for every file.
    static QString Of(const QFileDevice &file);
};

} // namespace Lumo
