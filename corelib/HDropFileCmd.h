#pragma once

#include "HBaseCmdType.h"
#include "HQPoint.h"

namespace Lumo {

// Event: a media file was dropped on the canvas; make a resource of it and place it at `point`.
class CORELIB_EXPORT HDropFileCmd : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(Lumo::HQPoint point MEMBER point)
    Q_PROPERTY(QString filePath MEMBER filePath)

public:
    HDropFileCmd();
    HDropFileCmd(const HQPoint &point, const QString &filePath);

    HQPoint point;
    QString filePath;
};

} // namespace Lumo
