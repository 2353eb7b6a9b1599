#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: load a project and the system settings.
class CORELIB_EXPORT HProjectLoad : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString projectFile MEMBER projectFile)
    Q_PROPERTY(QString settingsFile MEMBER settingsFile)

public:
    HProjectLoad();
    HProjectLoad(const QString &projectFile, const QString &settingsFile);

    QString projectFile;
    QString settingsFile;
};

} // namespace Lumo
