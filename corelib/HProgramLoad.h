#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: load a program (plan) onto the canvas.
class CORELIB_EXPORT HProgramLoad : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString programId MEMBER programId)
    Q_PROPERTY(QString programName MEMBER programName)
    Q_PROPERTY(QString filePath MEMBER filePath)

public:
    HProgramLoad();
    HProgramLoad(const QString &programId, const QString &programName, const QString &filePath);

    QString programId;
    QString programName;
    QString filePath;
};

} // namespace Lumo
