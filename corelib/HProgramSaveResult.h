#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the outcome of saving a program file.
class CORELIB_EXPORT HProgramSaveResult : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(bool success MEMBER success)

public:
    HProgramSaveResult();
    HProgramSaveResult(const QString &filePath, bool success);

    QString filePath;
    bool success;
};

} // namespace Lumo
