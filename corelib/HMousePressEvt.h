#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the canvas was pressed.
class CORELIB_EXPORT HMousePressEvt : public HBaseCmdType
{
    Q_OBJECT

public:
    HMousePressEvt();
};

} // namespace Lumo
