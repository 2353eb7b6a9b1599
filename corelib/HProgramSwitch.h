#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: switch to the named plan, or to the next one when `programId` is empty.
class CORELIB_EXPORT HProgramSwitch : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString programId MEMBER programId)

public:
    HProgramSwitch();
    explicit HProgramSwitch(const QString &programId);

    QString programId;
};

} // namespace Lumo
