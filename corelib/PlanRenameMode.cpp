#include "PlanRenameMode.h"

#include "HStringHelper.h"

namespace Lumo {

namespace {

QString Renamed(QString text, const QString &oldId, const QString &newId)
{
    return oldId.isEmpty() ? text : text.replace(oldId, newId, Qt::CaseSensitive);
}

} // namespace

PlanRenameMode::PlanRenameMode(const QString &oldId, const QString &oldFile, const QString &oldThumbnail)
    : oldId(oldId)
    , oldFile(oldFile)
    , oldThumbnail(oldThumbnail)
    , newId(HStringHelper::CreateUUidString())
    , newFile(Renamed(oldFile, oldId, newId))
    , newThumbnail(Renamed(oldThumbnail, oldId, newId))
{
}

PlanRenameMode::PlanRenameMode(const QPair<QString, QString> &ids)
    : oldId(ids.first)
    , newId(ids.second)
{
}

} // namespace Lumo
