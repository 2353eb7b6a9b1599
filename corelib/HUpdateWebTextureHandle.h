#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Host to plug-in: the shared handle of the page texture; `accelerated` is true
// when the browser's accelerated paint delivers the texture, false when the host
// copies software-painted frames into a texture of its own. Plug-in to host: a
// request to send the current handle again.
class CORELIB_EXPORT HUpdateWebTextureHandle : public HBaseIPCWebType
{
    Q_OBJECT
    Q_PROPERTY(bool accelerated MEMBER accelerated)
    Q_PROPERTY(qint32 textureHandle MEMBER textureHandle)

public:
    HUpdateWebTextureHandle();
    HUpdateWebTextureHandle(bool accelerated, qint32 textureHandle);

    bool accelerated;
    qint32 textureHandle;
};

} // namespace Lumo
