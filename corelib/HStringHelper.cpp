#include "HStringHelper.h"

#include <QDateTime>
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

} // namespace Lumo
