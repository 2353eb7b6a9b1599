#pragma once

#include "plugin/HPluginRegistry.h"

#include <QString>

class IStagelinkPlugin;

// A built plug-in loaded through a registry over a copy of its own
// (TestEnvironment::PluginCopy), as the programs load plug-ins: `plugin` is the
// one registered under `type`, null when it did not load.
struct CopiedPlugin
{
    CopiedPlugin(const QString &builtPlugin, const QString &type);

    Lumo::HPluginRegistry registry;
    IStagelinkPlugin *plugin = nullptr;
};
