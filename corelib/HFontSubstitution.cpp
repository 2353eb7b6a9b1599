/*
 * Registers a process-wide fallback family that Qt uses when the named one is missing.
 */
#include "HFontSubstitution.h"

#include <QFont>

namespace Lumo {

void HFontSubstitution::Install()
{
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"));
}

} // namespace Lumo
