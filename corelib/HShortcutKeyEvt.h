#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: a keyboard shortcut for the canvas, as its key text ("Ctrl+C", "Del", ...).
class CORELIB_EXPORT HShortcutKeyEvt : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString key MEMBER key)

public:
    HShortcutKeyEvt();
    explicit HShortcutKeyEvt(const QString &key);

    QString key;
};

} // namespace Lumo
