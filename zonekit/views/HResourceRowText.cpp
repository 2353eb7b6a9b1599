/*
 * Writes the resolution and type columns of a resource row from its record, and for documents puts
 * the conversion progress in the resolution column instead. A caller tries ShowConversion and,
 * when it returns false, can write a size into the same column.
 */
#include "HResourceRowText.h"

#include "HDocumentConverter.h"
#include "HLanguageHelper.h"
#include "resources/IHResourceFile.h"

#include <QCoreApplication>
#include <QSize>
#include <QTreeWidgetItem>

namespace Lumo {

void HResourceRowText::FillSizeAndType(QTreeWidgetItem &item, IHResourceFile &record)
{
    FillSize(item, record);
    item.setText(3, HLanguageHelper::GetInstance()->GetPluginTranslateType(record.pluginType));
}

void HResourceRowText::FillSize(QTreeWidgetItem &item, IHResourceFile &record)
{
    const IHResourceFileDetailData &detail = *record.Data();
    ShowSize(item, QSize(detail.resolutionWidth, detail.resolutionHeight));
}

bool HResourceRowText::ShowConversion(QTreeWidgetItem &item, const QString &resourceId, bool withoutPages)
{
    const HDocumentConverter::State state = HDocumentConverter::Instance()->StateOf(resourceId);
    const auto tr = [](const char *text) { return QCoreApplication::translate("HResourceRowText", text); };
    // Pages made but not yet taken into the record are still on their way.
    const bool converting = state.phase == HDocumentConverter::Phase::Converting
                            || (state.phase == HDocumentConverter::Phase::Converted && withoutPages);
    // The count is shown once the number of pages is known: 3 pages done of 12 reads "Converting
    // 3/12", while a count of 0 gives the text without numbers.
    if (converting && state.pageCount > 0)
        item.setText(2, tr("Converting %1/%2").arg(state.pagesDone).arg(state.pageCount));
    else if (converting)
        item.setText(2, tr("Converting..."));
    else if (withoutPages)
        item.setText(2, tr("Not converted"));
    else
        return false;
    return true;
}

void HResourceRowText::ShowSize(QTreeWidgetItem &item, const QSize &size)
{
    // A width of 1920 and a height of 1080 read "1920*1080".
    item.setText(2, QStringLiteral("%1*%2").arg(size.width()).arg(size.height()));
}

} // namespace Lumo
