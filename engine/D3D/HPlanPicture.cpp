/*
 * Holds the ids of a loaded plan's units until each has shown its first frame, and separately the
 * path of an owed picture. Stands drops the ids that are settled, so later calls ask only about
 * the rest.
 */
#include "HPlanPicture.h"

#include "HD3DWindows.h"

#include <area/IHD3DAreaUnitBase.h>

#include <algorithm>
#include <utility>

namespace Lumo {

void HPlanPicture::PlanLoaded(std::vector<int> unitIds)
{
    arriving = std::move(unitIds);
    Settle();
}

bool HPlanPicture::Stands(HD3DWindows &canvas)
{
    const auto shown = [&canvas](int id) {
        IHD3DAreaUnitBase *unit = canvas.GetUnitItem(id);
        return !unit || !unit->Operability() || unit->FirstFrameShown();
    };
    arriving.erase(std::remove_if(arriving.begin(), arriving.end(), shown), arriving.end());
    return arriving.empty();
}

void HPlanPicture::Owe(const QString &programPath)
{
    owedFor = programPath;
    owing = true;
}

void HPlanPicture::Settle()
{
    owedFor.clear();
    owing = false;
}

} // namespace Lumo
