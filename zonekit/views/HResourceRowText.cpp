#include "HResourceRowText.h"

#include "HLanguageHelper.h"
#include "resources/IHResourceFile.h"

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

void HResourceRowText::ShowSize(QTreeWidgetItem &item, const QSize &size)
{
    item.setText(2, QStringLiteral("%1*%2").arg(size.width()).arg(size.height()));
}

} // namespace Lumo
