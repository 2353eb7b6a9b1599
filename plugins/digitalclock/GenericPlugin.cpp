/*
 * Connects the digital clock to the plugin host by handing out its area unit, its views, its
 * record and its settings dialog. The shared work sits in the HContentPlugin base and its
 * templates; this class supplies the types and names they need. Both ways into the dialog,
 * EditIHResourceFile and FillInDialog, load the record through the same Load function.
 */
#include "GenericPlugin.h"

#include "HD3DDigitalClockAreaUnit.h"
#include "HDigitalClockItemTreeListWidgetPlugin.h"
#include "HDigitalClockItemWidgetPlugin.h"
#include "HEditDigitalClockDialog.h"

#include "resources/HDigitalClockResourceFile.h"

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// QT_TRANSLATE_NOOP only marks the texts for translation and leaves them in the source language,
// because this list is built at load time and can be translated only when it is used.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"digitalClock", QT_TRANSLATE_NOOP("GenericPlugin", "Add Digital Clock"),
     QT_TRANSLATE_NOOP("GenericPlugin", "digitalClock"), "digitalClock0.png", "digitalClock1.png", false, "", "", 0},
};

void Load(HEditDigitalClockDialog &dialog, Lumo::HDigitalClockResourceFile *record)
{
    dialog.LoadResource(record);
}

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("digital clock"), kItems, QStringLiteral("digitalClock"), &LibraryAnchor, parent)
{
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DDigitalClockAreaUnit(areaId, lmprPath);
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    return EditInDialog<HEditDigitalClockDialog, Lumo::HDigitalClockResourceFile>(resource, &Load);
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HDigitalClockItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HDigitalClockItemWidgetPlugin(parent);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HDigitalClockResourceFile;
}

// The cast is unchecked, so the record has to be of the type NewRecord creates.
void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &, const IPluginRegisterInfoItem &)
{
    auto &clock = static_cast<Lumo::HDigitalClockResourceFile &>(record);
    // The picture is named after the record: id "7" gives `resourceDir` followed by "7.png". No
    // separator is added in between.
    DescribePainted(clock, tr("Digital Clock"), resourceDir + clock.id + ".png",
                    QStringLiteral("./images/new/resources_type_digitalclock.svg"));
    clock.data.holdTime = 5.0;
}

bool GenericPlugin::FillInDialog(Lumo::IHResourceFile &record)
{
    return FillInDialogOf<HEditDigitalClockDialog, Lumo::HDigitalClockResourceFile>(record, &Load);
}
