#pragma once

#include "HBaseCmdType.h"
#include "HQPoint.h"

namespace Lumo {

// Command: place a new area showing a resource file. Code ResourceAdd drops it at
// `point`; code ResourceAddAtDefaultPoint places it at a fixed canvas point without fade.
class CORELIB_EXPORT HResourceAdd : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(Lumo::HQPoint point MEMBER point)

public:
    HResourceAdd();
    HResourceAdd(const QString &filePath, const HQPoint &point, int code = ResourceAdd);

    QString filePath;
    HQPoint point;
};

} // namespace Lumo
