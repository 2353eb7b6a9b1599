#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: a resource changed size; reload it.
class CORELIB_EXPORT HResourceReload : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString resourceId MEMBER resourceId)
    Q_PROPERTY(QString filePath MEMBER filePath)

public:
    HResourceReload();
    HResourceReload(const QString &resourceId, const QString &filePath);

    QString resourceId;
    QString filePath;
};

} // namespace Lumo
