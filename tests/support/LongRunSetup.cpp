/*
 * Prepares a long run in steps a caller takes one by one: UseFolders puts the process into folders
 * of its own through environment variables, AppDir picks the application folder, and
 * TextFromDialog and SaveSecondOutputProject leave files on disk for the run to open. Nothing is
 * kept in memory between the calls; what they share is the environment and the paths passed in.
 */
#include "LongRunSetup.h"

#include "LookTextDialog.h"

#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <HD3DProject.h>
#include <HSysConfigInfo.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace LongRunSetup {

namespace {

// Four rows of x, y, 0, 1, clockwise from the top left; for 1920 by 1080 the third row is 1920,
// 1080, 0, 1.
DirectX::XMFLOAT4X4 Corners(float left, float top, float right, float bottom)
{
    return {left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1};
}

} // namespace

void UseFolders(const QString &root)
{
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        // The middle part of the name in lower case: "XDG_CONFIG_HOME" gives root + "/config".
        const QString path = root + "/" + QString(name).section('_', 1, 1).toLower();
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(path));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString AppDir(const QString &builtIn)
{
    const QString dir = qEnvironmentVariable("LUMO_APP_DIR");
    return dir.isEmpty() ? builtIn : dir;
}

QString TextFromDialog(Lumo::HPluginRegistry &plugins, const QString &text, int moveEffect)
{
    IStagelinkPlugin *lettermod = plugins.PluginByType("Text");
    if (!lettermod)
        return {};
    // Has to come before the creation call, because the dialog opens inside it.
    FillTextDialogWhenOpen(text, moveEffect);
    std::unique_ptr<Lumo::IHResourceFile> record(lettermod->CreateIHResourceFile(nullptr, nullptr, QString(), 0));
    return record && record->Save(record->fileDes) ? record->fileDes : QString();
}

bool SaveSecondOutputProject(const QString &projectFile, const QString &settingsFile, QSize screen)
{
    const float width = float(screen.width());
    const float height = float(screen.height());
    Lumo::HSimulativeScreen output;
    output.deviceName = "\\\\.\\DISPLAY9";
    output.vertex.matrix = Corners(0, 0, width, height);
    Lumo::HSimulativeArea area;
    area.vertex.matrix = Corners(0, 0, width, height);
    area.width = screen.width();
    area.height = screen.height();
    Lumo::HD3DProject project;
    project.screens = {output};
    project.areas = {area};
    project.mappingAreas = {area};
    Lumo::HSysConfigInfo settings;
    settings.deputyThreadsEnabled = true;
    // The settings are written only once the project has been saved.
    if (project.Save(projectFile) && settings.Save(settingsFile))
        return true;
    std::fprintf(stderr, "the project could not be saved: %s\n", qPrintable(projectFile));
    return false;
}

} // namespace LongRunSetup
