#pragma once

#include "ZonekitGlobal.h"

#include <HNameRule.h>

class QLabel;

// The name check the content kinds' edit dialogs share: the name rule with
// one set of warnings, shown in the dialog's warning label.
class ZONEKIT_EXPORT HEditNameCheck
{
public:
    // While the name is typed (an empty one passes until OK): shows its
    // warning, or clears the label; true when the name passes.
    static bool WhileTyping(QLabel *warn, const QString &name,
                            const QStringList &illegal = HNameRule::IllegalCharacters());
    // On OK: shows the warning and returns false when the name is refused;
    // leaves the label as it is for a name that passes.
    static bool OnOk(QLabel *warn, const QString &name, const QStringList &illegal = HNameRule::IllegalCharacters());
};
