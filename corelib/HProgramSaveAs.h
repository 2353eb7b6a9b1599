#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: 0 saves the canvas as a new plan, any other value saves the current plan in place.
class CORELIB_EXPORT HProgramSaveAs : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(int saveFlag MEMBER saveFlag)

public:
    HProgramSaveAs();
    explicit HProgramSaveAs(int saveFlag);

    int saveFlag;
};

} // namespace Lumo
