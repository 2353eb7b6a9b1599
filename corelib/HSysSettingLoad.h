#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: reload the system settings file.
class CORELIB_EXPORT HSysSettingLoad : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString settingsFile MEMBER settingsFile)

public:
    HSysSettingLoad();
    explicit HSysSettingLoad(const QString &settingsFile);

    QString settingsFile;
};

} // namespace Lumo
