#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Plug-in to host: switches the host's watchdog on or off and sets the
// heartbeat period in milliseconds.
class CORELIB_EXPORT HWebCallHeartbeatSetting : public HBaseIPCWebType
{
    Q_OBJECT
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(int millisecond MEMBER millisecond)

public:
    HWebCallHeartbeatSetting();
    HWebCallHeartbeatSetting(bool enabled, int millisecond);

    bool enabled;
    int millisecond;
};

} // namespace Lumo
