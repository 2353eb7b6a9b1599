#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command and event: a resource changed; refresh the areas that show it.
// `sourceType` is "composite" for a composite resource, else empty.
class CORELIB_EXPORT HResourceRefresh : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString resourceId MEMBER resourceId)
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(QString sourceType MEMBER sourceType)

public:
    HResourceRefresh();
    HResourceRefresh(const QString &resourceId, const QString &filePath, const QString &sourceType);

    QString resourceId;
    QString filePath;
    QString sourceType;
};

} // namespace Lumo
