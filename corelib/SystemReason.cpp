/*
 * Turns failure codes into display text. A file object offers only a message, so its overload
 * finds the code by comparing that message with the system's text for each common code, then
 * translates through the code overload.
 */
#include "SystemReason.h"

#include <QFileDevice>

#include <cerrno>

namespace Lumo {

namespace {

// Keep in step with the switch below: a code missing here stays untranslated for files.
const int CommonCodes[] = {ENOENT, EACCES, EROFS, ENOSPC, EIO};

} // namespace

QString SystemReason::Of(int code)
{
    switch (code) {
    case ENOENT:
        return tr("No such file or directory");
    case EACCES:
        return tr("Permission denied");
    case EROFS:
        return tr("Read-only file system");
    case ENOSPC:
        return tr("No space left on device");
    case EIO:
        return tr("Input/output error");
    default:
        return qt_error_string(code);
    }
}

QString SystemReason::Of(const QFileDevice &file)
{
    const QString said = file.errorString();
    for (const int code : CommonCodes) {
        if (said == qt_error_string(code))
            return Of(code);
    }
    return said;
}

} // namespace Lumo
