// Shows the resource cards of the digital clock, analog clock, count and weather
// kinds (a count-up and a count-down, one with a long name) and a resource tree with their
// rows and icons, as the plug-ins make them, and saves the window to PNG:
// generated_views_look <output folder>. Run it through look-at-generated-views.sh
// (Xvfb); LUMO_APP_DIR names the application folder, whose plugins/ holds the
// plug-ins and whose pictures the views read.
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <LookProgram.h>
#include <LookResourceViews.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A record of the kind made as for a source file, so without its dialog.
LookResourceViews::Entry Made(IStagelinkPlugin *owner, const QString &name, QSize size, const QString &type = {})
{
    Lumo::IHResourceFile *record = owner ? owner->CreateIHResourceFile(nullptr, nullptr, "given", 0) : nullptr;
    if (record) {
        record->name = name;
        record->Data()->resolutionWidth = size.width();
        record->Data()->resolutionHeight = size.height();
        if (!type.isEmpty())
            record->pluginType = type;
    }
    return {owner, std::unique_ptr<Lumo::IHResourceFile>(record)};
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv);
    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    const std::vector<IStagelinkPlugin *> plugins =
        LookResourceViews::LoadPlugins(registry, {"digital clock", "analog clock", "count", "weather"});
    if (plugins.empty())
        return 1;
    IStagelinkPlugin *timeface = plugins[0];
    IStagelinkPlugin *dialface = plugins[1];
    IStagelinkPlugin *tallymod = plugins[2];
    IStagelinkPlugin *skymod = plugins[3];
    std::vector<LookResourceViews::Entry> entries;
    entries.push_back(Made(timeface, "Lobby clock", QSize(412, 86)));
    entries.push_back(Made(dialface, "Hall clock", QSize(700, 700)));
    entries.push_back(Made(tallymod, "Days without an accident in the north wing", QSize(640, 480)));
    entries.push_back(Made(tallymod, "Opening", QSize(520, 180), "countdown"));
    entries.push_back(Made(skymod, "Weather", QSize(1160, 120)));
    LookResourceViews::ShowAndSave(look, entries, "generated-views.png");
    return look.ExitCode();
}
