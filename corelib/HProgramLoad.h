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
    Q_PROPERTY(QString content MEMBER content)

public:
    HProgramLoad();
    HProgramLoad(const QString &programId, const QString &programName, const QString &filePath);

    QString programId;
    QString programName;
    QString filePath;
    // The program to show in place of what the file holds: edits that the
    // file could not take yet. Empty: the file's own.
    QString content;
};

} // namespace Lumo
