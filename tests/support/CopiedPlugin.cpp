/*
 * Copies a built plug-in, loads it through a registry and picks it by type.
 */
#include "CopiedPlugin.h"

#include "TestEnvironment.h"

CopiedPlugin::CopiedPlugin(const QString &builtPlugin, const QString &type)
    : registry(TestEnvironment::PluginCopy(builtPlugin))
{
    registry.Load();
    plugin = registry.PluginByType(type);
}
