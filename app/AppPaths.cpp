/*
 * Appends a fixed tail to the folder HTools reports, checking nothing on disk.
 */
#include "AppPaths.h"

#include "HTools.h"

QString AppPaths::ConfigIniPath()
{
    return Lumo::HTools::AppConfigLocation() + "/configer/config.ini";
}
