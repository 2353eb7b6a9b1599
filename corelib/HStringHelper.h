#pragma once

#include "CorelibGlobal.h"

#include <QString>

class QFont;

namespace Lumo {

// Text helpers shared by every module.
class CORELIB_EXPORT HStringHelper
{
public:
    // A new UUID, 36 lower-case characters without braces.
    static QString CreateUUidString();
    // The current time as "yyyyMMddhhmmss": usable inside file and project names.
    static QString GetCurrentTimeStr();
    // The current time for display, "yyyy-MM-dd hh:mm:ss".
    static QString GetCurrentTimeStr2();
    // The text shortened with an ellipsis to fit `width` pixels in `font`.
    static QString GetElidedText(const QString &text, const QFont &font, int width);
};

} // namespace Lumo
