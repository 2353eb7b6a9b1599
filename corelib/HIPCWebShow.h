#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Plug-in to host: show (true) or hide (false) the host's edit window.
class CORELIB_EXPORT HIPCWebShow : public HBaseIPCWebType
{
    Q_OBJECT
    Q_PROPERTY(bool show MEMBER show)

public:
    HIPCWebShow();
    explicit HIPCWebShow(bool show);

    bool show;
};

} // namespace Lumo
