#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Plug-in to host: the area's new size; the host resizes its page.
class CORELIB_EXPORT HWebsiteWebPageSizeType : public HBaseIPCWebType
{
    Q_OBJECT
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(int height MEMBER height)

public:
    HWebsiteWebPageSizeType();
    HWebsiteWebPageSizeType(int width, int height);

    int width;
    int height;
};

} // namespace Lumo
