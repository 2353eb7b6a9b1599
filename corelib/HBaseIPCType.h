#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// Base of every message on the website link between a plug-in and its browser
// host: the integer type code selects the concrete record. A plain base read
// from any message's JSON holds that message's code; text that does not parse
// leaves NoType, which matches no handled message.
class CORELIB_EXPORT HBaseIPCType : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int type MEMBER type)

public:
    // Every code of the link's messages, in one table.
    enum Code : int {
        NoType = 0,
        WebTextureHandle = 1,       // HUpdateWebTextureHandle
        WebsiteResource = 2,        // HWebsiteIPCHType
        WebPageSize = 3,            // HWebsiteWebPageSizeType
        WebShow = 4,                // HIPCWebShow
        WebHeartbeatSetting = 5,    // HWebCallHeartbeatSetting
        WebExit = 6,                // HWebCallExit
        WebClose = 7,               // HWebOnClose
        WebOk = 8,                  // HWebOnOk
        WebLoadAgain = 9,           // HWebCallLoadAgain
    };

    explicit HBaseIPCType(int type = NoType);

    int type;
};

} // namespace Lumo
