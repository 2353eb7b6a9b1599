#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: save the canvas into a program file. As an event with an empty
// `filePath` it asks the main window for the name of a new plan.
class CORELIB_EXPORT HProgramSave : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString filePath MEMBER filePath)

public:
    HProgramSave();
    explicit HProgramSave(const QString &filePath);

    QString filePath;
};

} // namespace Lumo
