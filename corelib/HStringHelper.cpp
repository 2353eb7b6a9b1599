#include "HStringHelper.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QUuid>

namespace Lumo {

QString HStringHelper::CreateUUidString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString HStringHelper::GetCurrentTimeStr()
{
    return QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
}

QString HStringHelper::GetCurrentTimeStr2()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
}

QString HStringHelper::GetElidedText(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(width, 0));
}

} // namespace Lumo
