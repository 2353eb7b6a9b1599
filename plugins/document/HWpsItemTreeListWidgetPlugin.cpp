#include "HWpsItemTreeListWidgetPlugin.h"

#include "areapanels/RowDisplay.h"
#include "resources/HWpsResourceFile.h"
#include "views/HResourceRowText.h"

#include <QFile>
#include <QTreeWidgetItem>

namespace Lumo {

namespace {

// The kind names are product names and read the same in every language.
QString TypeName(int subType)
{
    static const char *const names[] = {"Word", "Excel", "PPT", "PDF"};
    if (subType < 0 || subType > 3)
        return QString();
    return QString::fromLatin1(names[subType]);
}

} // namespace

HWpsItemTreeListWidgetPlugin::HWpsItemTreeListWidgetPlugin(QWidget *parent)
    : IHTreeListResourceView(parent)
{
}

QString HWpsItemTreeListWidgetPlugin::TypeIcon(int subType)
{
    switch (subType) {
    case 0:
        return QStringLiteral("./images/new/resources_type_word.svg");
    case 1:
        return QStringLiteral("./images/new/resources_type_excel.svg");
    case 2:
    case 3:
        return QStringLiteral("./images/new/resources_type_pdf.svg");
    default:
        return QStringLiteral("./images/new/resources_type_weather.svg");
    }
}

void HWpsItemTreeListWidgetPlugin::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize, bool)
{
    auto *record = dynamic_cast<HWpsResourceFile *>(m_resource);
    if (!record || !item)
        return;
    item->setText(1, record->name);
    HResourceRowText::FillSize(*item, *record);
    // A document without pages has no size: the row says why, or how far its conversion is.
    const bool withoutPages = record->data.files.isEmpty();
    if (withoutPages && !QFile::exists(QString(record->data.url).remove('"')))
        item->setText(2, RowDisplay::SourceStateText(HSourceState::Missing));
    else // only a record without a size of its own says that it is not converted
        HResourceRowText::ShowConversion(*item, record->id, withoutPages && record->data.resolutionWidth < 0);
    const int subType = record->data.PluginSubType();
    const QString typeName = TypeName(subType);
    if (!typeName.isEmpty())
        item->setText(3, typeName);
    // Until the first page is there, the kind's icon stands for it (in memory only).
    if (!QFile::exists(record->data.thumbnail))
        record->data.thumbnail = TypeIcon(subType);
    m_thumbnail = record->data.thumbnail;
    m_treeItem = item;
}

} // namespace Lumo
