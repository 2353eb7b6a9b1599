#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the current plan changed and needs saving.
class CORELIB_EXPORT HPlanInfoChanged : public HBaseCmdType
{
    Q_OBJECT

public:
    HPlanInfoChanged();
};

} // namespace Lumo
