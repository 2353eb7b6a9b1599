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
    Q_PROPERTY(bool contentSaved MEMBER contentSaved)

public:
    HProgramLoad();
    HProgramLoad(const QString &programId, const QString &programName, const QString &filePath);

    QString programId;
    QString programName;
    QString filePath;
    // The program to show in place of what the file holds: edits that the
    // file could not take yet. Empty: the file's own.
    QString content;
    // The content is what the file held when the sender read it, so that the
    // canvas cannot be left empty by a file gone in between: no change to it.
    bool contentSaved = false;
};

} // namespace Lumo
