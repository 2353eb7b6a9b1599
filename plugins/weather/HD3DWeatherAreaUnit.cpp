/*
 * Ties a weather record to its generator and its edit dialog; the base class receives a fresh
 * record at construction.
 */
#include "HD3DWeatherAreaUnit.h"

#include "HEditWeatherDialog.h"
#include "area/HEditCommit.h"
#include "resources/HWeatherResourceFile.h"

namespace Lumo {

HD3DWeatherAreaUnit::HD3DWeatherAreaUnit(int areaId, const char *lmprPath)
    : HGeneratedAreaUnit(areaId, lmprPath, new HWeatherResourceFile)
{
}

HD3DWeatherAreaUnit::~HD3DWeatherAreaUnit()
{
    ExitUpdateTextrueThread();
}

bool HD3DWeatherAreaUnit::Initializing()
{
    ConnectedGenerator()->Init(getIHResourceFile(), false);
    return true;
}

int HD3DWeatherAreaUnit::Edit()
{
    auto *record = static_cast<HWeatherResourceFile *>(getIHResourceFile());
    if (!record)
        return -1;
    // The dialog works on a copy, and HEditCommit gets Locked as the way to run work under the
    // unit's lock.
    return HEditCommit::Run<HEditWeatherDialog>(
        record, [this](const std::function<void()> &work) { Locked(work); },
        [](HEditWeatherDialog &dialog, HWeatherResourceFile *copy) { dialog.LoadResource(copy, true); });
}

} // namespace Lumo
