/*
 * Sets the type code, the event's only content of its own.
 */
#include "HD3DDeviceError.h"

namespace Lumo {

HD3DDeviceError::HD3DDeviceError()
    : HBaseCmdType(D3DDeviceError)
{
}

} // namespace Lumo
