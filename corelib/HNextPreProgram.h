#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: switch to the next plan (`next` true) or the previous one.
class CORELIB_EXPORT HNextPreProgram : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(bool next MEMBER next)

public:
    HNextPreProgram();
    explicit HNextPreProgram(bool next);

    bool next;
};

} // namespace Lumo
