#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: the sender's first contact with the playout window; carries nothing.
class CORELIB_EXPORT HInitialWndId : public HBaseCmdType
{
    Q_OBJECT

public:
    HInitialWndId();
};

} // namespace Lumo
