#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the engine gave up on its device; the main window re-creates it.
class CORELIB_EXPORT HD3DDeviceError : public HBaseCmdType
{
    Q_OBJECT

public:
    HD3DDeviceError();
};

} // namespace Lumo
