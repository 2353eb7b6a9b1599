/*
 * Connects the analog clock content type to the program through HContentPlugin. It passes one item
 * row to the base class and overrides the factory methods that make the area, the tree row, the
 * card and the record. Editing a resource and filling in a new one both run
 * HEditAnalogClockDialog, with Load as the shared step that hands it the record.
 */
#include "GenericPlugin.h"

#include "HAnalogClockItemTreeListWidgetPlugin.h"
#include "HAnalogClockItemWidgetPlugin.h"
#include "HD3DAnalogClockAreaUnit.h"
#include "HEditAnalogClockDialog.h"

#include "resources/HAnalogClockResourceFile.h"

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// QT_TRANSLATE_NOOP only marks the texts for the translation tools; the table itself keeps the
// untranslated strings.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"Analog Clock", QT_TRANSLATE_NOOP("GenericPlugin", "Add Analog Clock"),
     QT_TRANSLATE_NOOP("GenericPlugin", "Analog Clock"), "analogClock0.png", "analogClock1.png", false, "", "", 0},
};

void Load(HEditAnalogClockDialog &dialog, Lumo::HAnalogClockResourceFile *record)
{
    dialog.LoadResource(record, true);
}

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("analog clock"), kItems, QStringLiteral("AnalogClock"), &LibraryAnchor, parent)
{
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    // The new object is returned as a raw pointer and not kept here.
    return new Lumo::HD3DAnalogClockAreaUnit(areaId, lmprPath);
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    return EditInDialog<HEditAnalogClockDialog, Lumo::HAnalogClockResourceFile>(resource, &Load);
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HAnalogClockItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HAnalogClockItemWidgetPlugin(parent);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HAnalogClockResourceFile;
}

void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &, const IPluginRegisterInfoItem &)
{
    // The cast is unchecked, so the record must be of the type NewRecord creates.
    auto &clock = static_cast<Lumo::HAnalogClockResourceFile &>(record);
    // The picture is named after the record's id, with no separator added after resourceDir.
    DescribePainted(clock, tr("Analog Clock"), resourceDir + clock.id + ".png",
                    QStringLiteral("./images/new/resources_type_clock.svg"));
    // Set after DescribePainted, so this value stands whatever that call writes.
    clock.data.holdTime = 5.0;
}

bool GenericPlugin::FillInDialog(Lumo::IHResourceFile &record)
{
    return FillInDialogOf<HEditAnalogClockDialog, Lumo::HAnalogClockResourceFile>(record, &Load);
}
