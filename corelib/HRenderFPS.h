#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the frame rate of one render window.
class CORELIB_EXPORT HRenderFPS : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int fps MEMBER fps)

public:
    HRenderFPS();
    HRenderFPS(int id, int fps);

    int id;
    int fps;
};

} // namespace Lumo
