#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command and event: edit the resource of an area.
class CORELIB_EXPORT HResourceEdit : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString resourceId MEMBER resourceId)
    Q_PROPERTY(QString filePath MEMBER filePath)

public:
    HResourceEdit();
    HResourceEdit(const QString &resourceId, const QString &filePath);

    QString resourceId;
    QString filePath;
};

} // namespace Lumo
