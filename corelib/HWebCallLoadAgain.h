#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Plug-in to host: the page's plan came on again; a page that failed to load
// is loaded again at once. Carries nothing.
class CORELIB_EXPORT HWebCallLoadAgain : public HBaseIPCWebType
{
    Q_OBJECT

public:
    HWebCallLoadAgain();
};

} // namespace Lumo
