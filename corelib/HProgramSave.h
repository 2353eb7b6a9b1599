#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: save the canvas into a program file; a program id names the plan
// the canvas plays once the file is written (empty: the one it played). As an
// event with an empty `filePath` it asks the main window for the name of a new plan.
class CORELIB_EXPORT HProgramSave : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(QString programId MEMBER programId)
    Q_PROPERTY(QString programName MEMBER programName)

public:
    HProgramSave();
    explicit HProgramSave(const QString &filePath, const QString &programId = QString(),
                          const QString &programName = QString());

    QString filePath;
    QString programId;
    QString programName;
};

} // namespace Lumo
