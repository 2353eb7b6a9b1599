/*
 * Ties the office and PDF document kinds to the plugin interface. A table describes the four kinds
 * to the base class, and the overrides supply the matching record, list views, settings dialog and
 * playing area. All kinds share one record class and differ by the sub type stored in it.
 */
#include "GenericPlugin.h"

#include "HD3DWpsAreaUnit.h"

#include "HWpsItemTreeListWidgetPlugin.h"
#include "HWpsItemWidgetPlugin.h"
#include "HWpsSettingDialog.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "resources/HWpsResourceFile.h"

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// QT_TRANSLATE_NOOP only marks the texts for translation and leaves them as they are, since this
// table is built before a translator can be installed.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"WPS", QT_TRANSLATE_NOOP("GenericPlugin", "Add word file"), QT_TRANSLATE_NOOP("GenericPlugin", "Word"),
     "word0.png", "word1.png", true, "*.doc *.docx;", QT_TRANSLATE_NOOP("GenericPlugin", "Word file"), 0},
    {"Excel", QT_TRANSLATE_NOOP("GenericPlugin", "Add excel file"), QT_TRANSLATE_NOOP("GenericPlugin", "Excel"),
     "excel0.png", "excel1.png", true, "*.xls *.xlsx;", QT_TRANSLATE_NOOP("GenericPlugin", "Excel file"), 1},
    {"PPT", QT_TRANSLATE_NOOP("GenericPlugin", "Add PPT file"), QT_TRANSLATE_NOOP("GenericPlugin", "PPT"),
     "ppt0.png", "ppt1.png", true, "*.ppt *.pptx;", QT_TRANSLATE_NOOP("GenericPlugin", "PPT file"), 2},
    {"PDF", QT_TRANSLATE_NOOP("GenericPlugin", "Add PDF file"), QT_TRANSLATE_NOOP("GenericPlugin", "PDF"),
     "pdf0.png", "pdf1.png", true, "*.pdf;", QT_TRANSLATE_NOOP("GenericPlugin", "PDF file"), 3},
};

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("WPS"), kItems, QStringLiteral("image"), &LibraryAnchor, parent)
{
}

// The cast yields null for a record of another class, and that null is passed on to the dialog.
// The other arguments are not used.
int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    return HWpsSettingDialog::Edit(qobject_cast<Lumo::HWpsResourceFile *>(resource));
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HWpsItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HWpsItemWidgetPlugin(parent);
}

// The poll interval keeps its default here.
Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DWpsAreaUnit(areaId, lmprPath);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HWpsResourceFile;
}

void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                                 const IPluginRegisterInfoItem &item)
{
    // Unchecked cast: the record has to be of the class NewRecord creates.
    auto &document = static_cast<Lumo::HWpsResourceFile &>(record);
    DescribeSourceFile(document, file);
    // Until the first page is made, the kind's icon stands for the document.
    document.data.thumbnail = Lumo::HWpsItemTreeListWidgetPlugin::TypeIcon(item.subType);
    // HD3DWpsAreaUnit::Paged reads this value back: 0 to 3 play as pages, while 4, for instance,
    // would not.
    document.data.SetPluginSubType(item.subType);
}
