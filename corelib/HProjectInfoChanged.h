#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the project changed and needs saving.
class CORELIB_EXPORT HProjectInfoChanged : public HBaseCmdType
{
    Q_OBJECT

public:
    HProjectInfoChanged();
};

} // namespace Lumo
