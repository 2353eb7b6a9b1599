/*
 * Draws the deputy output by calling Render1 on each mirror in list order, with the same strip
 * count, fold values and direction for the whole frame; everything else is inherited from the base
 * window.
 */
#include "HD3DH264Windows.h"

#include "area/HD3DDeputyAreaUnit.h"

namespace Lumo {

HD3DH264Windows::HD3DH264Windows(QObject *parent, int id)
    : HD3DDeputyWindows(parent, id)
{
}

HD3DH264Windows::HD3DH264Windows(QObject *parent, int id, const QString &applicationFolder)
    : HD3DDeputyWindows(parent, id, applicationFolder)
{
}

void HD3DH264Windows::RenderWholeOutput(const MirrorList &frameUnits, const FrameGeometry &geometry, int strips)
{
    for (const Mirror &mirror : frameUnits)
        mirror->Render1(d3d.context, d3d.indexBuffers, strips, geometry.constants.foldOn,
                        unsigned(geometry.constants.foldUnitHeight), geometry.clockwise);
}

} // namespace Lumo
