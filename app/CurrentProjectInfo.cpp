/*
 * Starts a record with a fresh id and the current time, as text and in seconds.
 */
#include "CurrentProjectInfo.h"

#include "HStringHelper.h"

#include <QDateTime>

CurrentProjectInfo::CurrentProjectInfo()
    : projectId(Lumo::HStringHelper::CreateUUidString())
    , updateTimeStr(Lumo::HStringHelper::GetCurrentTimeStr())
    , updateTimeStamp(int(QDateTime::currentSecsSinceEpoch()))
{
}
