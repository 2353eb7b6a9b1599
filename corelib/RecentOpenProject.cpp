/*
 * Builds a recent-project entry from a file path alone, taking its time and id during
 * construction.
 */
#include "RecentOpenProject.h"

#include "HStringHelper.h"

#include <QDateTime>

namespace Lumo {

RecentOpenProject::RecentOpenProject(const QString &projectFile)
    : projectFile(projectFile)
    , timeStamp(int(QDateTime::currentSecsSinceEpoch()))
    , timeStr(HStringHelper::GetCurrentTimeStr2())
    , thumbnail("")
    , id(HStringHelper::CreateUUidString())
{
}

} // namespace Lumo
