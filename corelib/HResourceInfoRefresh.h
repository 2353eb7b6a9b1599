#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: refresh the shown information of a resource.
class CORELIB_EXPORT HResourceInfoRefresh : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString resourceId MEMBER resourceId)

public:
    HResourceInfoRefresh();
    explicit HResourceInfoRefresh(const QString &resourceId);

    QString resourceId;
};

} // namespace Lumo
