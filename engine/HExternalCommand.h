#pragma once

#include "HBaseCmdType.h"
#include "StagecoreGlobal.h"

#include <QString>

#include <memory>

namespace Lumo {

// Commands that another process may send to the playout window: initial
// window id, resource add at the drop point, resource refresh, program load
// and save, project load, language, settings load, save/save-as, resource-in-use
// check and shortcut keys. Everything else (an edit that returns a value, the
// fixed-point add, screen changes, events) is only for the main program.
class STAGECORE_EXPORT HExternalCommand
{
public:
    static bool Passes(int code);
    // The command of its code's class filled from the JSON text, or null when
    // the code does not pass or the text is no command at all.
    static std::unique_ptr<HBaseCmdType> FromJson(const QString &json);
};

} // namespace Lumo
