#pragma once

#include "HD3DDeputyWindows.h"

namespace Lumo {

// The extra output a project with an "h264" screen gets, on the primary
// display: every mirror is drawn through the screen transform, whatever the
// project's simulated areas map.
class STAGECORE_EXPORT HD3DH264Windows : public HD3DDeputyWindows
{
    Q_OBJECT

public:
    HD3DH264Windows(QObject *parent, int id);

protected:
    HD3DH264Windows(QObject *parent, int id, const QString &applicationFolder);

    void RenderWholeOutput(const MirrorList &frameUnits, const FrameGeometry &geometry, int strips) override;
};

} // namespace Lumo
