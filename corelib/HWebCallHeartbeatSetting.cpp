/*
 * Builds the heartbeat message; default-built, it says off with a period of 0, leaving neither
 * field unset.
 */
#include "HWebCallHeartbeatSetting.h"

namespace Lumo {

HWebCallHeartbeatSetting::HWebCallHeartbeatSetting()
    : HWebCallHeartbeatSetting(false, 0)
{
}

HWebCallHeartbeatSetting::HWebCallHeartbeatSetting(bool enabled, int millisecond)
    : HBaseIPCWebType(WebHeartbeatSetting)
    , enabled(enabled)
    , millisecond(millisecond)
{
}

} // namespace Lumo
