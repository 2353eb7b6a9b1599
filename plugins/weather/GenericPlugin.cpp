/*
 * Connects the weather content kind to the plugin host by supplying its area unit, views, records
 * and dialog. The editing and creation flows are templates of the base class; they receive the
 * dialog and record types from here, plus a small function that loads the record into the dialog.
 */
#include "GenericPlugin.h"

#include "HD3DWeatherAreaUnit.h"
#include "HEditWeatherDialog.h"
#include "HWeatherItemTreeListWidgetPlugin.h"
#include "HWeatherItemWidgetPlugin.h"

#include "resources/HWeatherResourceFile.h"

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// QT_TRANSLATE_NOOP only marks the texts for translation. The table holds the source strings,
// which have to be translated where they are shown, in the context "GenericPlugin".
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"weather", QT_TRANSLATE_NOOP("GenericPlugin", "Add weather"), QT_TRANSLATE_NOOP("GenericPlugin", "weather"),
     "weather0.png", "weather1.png", false, "", "", 0},
};

// True marks an existing record, so the dialog keeps its name.
void LoadForEdit(HEditWeatherDialog &dialog, Lumo::HWeatherResourceFile *record)
{
    dialog.LoadResource(record, true);
}

// False makes the dialog replace the record's name with the translated "Weather".
void LoadNew(HEditWeatherDialog &dialog, Lumo::HWeatherResourceFile *record)
{
    dialog.LoadResource(record, false);
}

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("weather"), kItems, QStringLiteral("Weather"), &LibraryAnchor, parent)
{
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DWeatherAreaUnit(areaId, lmprPath);
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    return EditInDialog<HEditWeatherDialog, Lumo::HWeatherResourceFile>(resource, &LoadForEdit);
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HWeatherItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HWeatherItemWidgetPlugin(parent);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HWeatherResourceFile;
}

// The dialog names a new weather resource; until then it keeps the record's
// name. It has no picture file.
void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &, const IPluginRegisterInfoItem &)
{
    // The cast is unchecked and relies on the record being of the type NewRecord makes; the two
    // must change together.
    auto &weather = static_cast<Lumo::HWeatherResourceFile &>(record);
    DescribePainted(weather, weather.name, QStringLiteral(""),
                    QStringLiteral("./images/new/resources_type_weather.svg"));
}

bool GenericPlugin::FillInDialog(Lumo::IHResourceFile &record)
{
    return FillInDialogOf<HEditWeatherDialog, Lumo::HWeatherResourceFile>(record, &LoadNew);
}
