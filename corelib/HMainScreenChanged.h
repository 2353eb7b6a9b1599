#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: the displays changed; the engine rebuilds its outputs.
class CORELIB_EXPORT HMainScreenChanged : public HBaseCmdType
{
    Q_OBJECT

public:
    HMainScreenChanged();
};

} // namespace Lumo
