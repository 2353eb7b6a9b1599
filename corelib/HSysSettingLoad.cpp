/*
 * Builds the reload command, tagged SysSettingLoad, with an empty or a given file path.
 */
#include "HSysSettingLoad.h"

namespace Lumo {

HSysSettingLoad::HSysSettingLoad()
    : HBaseCmdType(SysSettingLoad)
{
}

HSysSettingLoad::HSysSettingLoad(const QString &settingsFile)
    : HBaseCmdType(SysSettingLoad)
    , settingsFile(settingsFile)
{
}

} // namespace Lumo
