#pragma once

#include <QString>

#include <functional>
#include <memory>

class IProjectsAndPlans;
class IResourceLibrary;
class ISettingsAndSystemInfo;
class MainWindow;

// The subsystems a main window reaches, each made for that window by its
// factory at construction. An empty factory means the subsystem is not there:
// the window skips its calls and disables what only it would serve.
struct MainWindowSubsystems
{
    std::function<std::unique_ptr<IProjectsAndPlans>(MainWindow &)> projects;
    std::function<std::unique_ptr<IResourceLibrary>(MainWindow &)> resources;
    std::function<std::unique_ptr<ISettingsAndSystemInfo>(MainWindow &)> settings;
    // The folder of the content plug-ins, which the window loads once for every
    // subsystem; empty: the "plugins" folder beside the program.
    QString pluginFolder;
};
