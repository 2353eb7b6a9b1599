#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: the program (plan) `programId` has been renamed to `programName`;
// what plays goes on as it is.
class CORELIB_EXPORT HProgramRename : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString programId MEMBER programId)
    Q_PROPERTY(QString programName MEMBER programName)

public:
    HProgramRename();
    HProgramRename(const QString &programId, const QString &programName);

    QString programId;
    QString programName;
};

} // namespace Lumo
