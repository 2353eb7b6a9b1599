/*
 * Connects the count resource type to the plugin framework: it supplies the menu item, the record,
 * the area, the two list views and the settings dialog. The base class templates run the dialog,
 * and the two load functions tell them how to fill it.
 */
#include "GenericPlugin.h"

#include "HCountItemTreeListWidgetPlugin.h"
#include "HCountItemWidgetPlugin.h"
#include "HD3DCountAreaUnit.h"
#include "HEditCountDialog.h"

#include "resources/HCountResourceFile.h"

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// One item covers both directions, because the dialog lets the user choose and stores count or
// countdown as the plugin type on OK.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"count", QT_TRANSLATE_NOOP("GenericPlugin", "Add count/countdown"), QT_TRANSLATE_NOOP("GenericPlugin", "count"),
     "count0.png", "count1.png", false, "", "", 0},
};

// True keeps the record's saved tip text.
void LoadForEdit(HEditCountDialog &dialog, Lumo::HCountResourceFile *record)
{
    dialog.LoadResource(record, true);
}

// False makes the dialog start with the default tip and write the shown moment and tip into its
// copy.
void LoadNew(HEditCountDialog &dialog, Lumo::HCountResourceFile *record)
{
    dialog.LoadResource(record, false);
}

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("count"), kItems, QStringLiteral("Count"), &LibraryAnchor, parent)
{
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DCountAreaUnit(areaId, lmprPath);
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    return EditInDialog<HEditCountDialog, Lumo::HCountResourceFile>(resource, &LoadForEdit);
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HCountItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HCountItemWidgetPlugin(parent);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HCountResourceFile;
}

// A count has no picture file until its dialog names one.
void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &, const IPluginRegisterInfoItem &)
{
    // The unchecked cast relies on records being the type that NewRecord creates.
    auto &count = static_cast<Lumo::HCountResourceFile &>(record);
    DescribePainted(count, tr("Count"), QStringLiteral(""), QStringLiteral("./images/new/resources_type_timer.svg"));
}

bool GenericPlugin::FillInDialog(Lumo::IHResourceFile &record)
{
    return FillInDialogOf<HEditCountDialog, Lumo::HCountResourceFile>(record, &LoadNew);
}
