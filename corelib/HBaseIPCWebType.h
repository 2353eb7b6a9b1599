#pragma once

#include "HBaseIPCType.h"

namespace Lumo {

// The browser host's name for the link base; the wire form is the same. Every
// message derives from it, so each end can hold any message through its own base.
class CORELIB_EXPORT HBaseIPCWebType : public HBaseIPCType
{
    Q_OBJECT

public:
    explicit HBaseIPCWebType(int type = NoType);
};

} // namespace Lumo
