#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the outcome of adding or removing a resource.
class CORELIB_EXPORT HResourceAddRemoveResult : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(bool success MEMBER success)

public:
    HResourceAddRemoveResult();
    HResourceAddRemoveResult(const QString &filePath, bool success);

    QString filePath;
    bool success;
};

} // namespace Lumo
