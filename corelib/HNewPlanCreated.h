#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the operator asked for a new plan from the canvas.
class CORELIB_EXPORT HNewPlanCreated : public HBaseCmdType
{
    Q_OBJECT

public:
    HNewPlanCreated();
};

} // namespace Lumo
