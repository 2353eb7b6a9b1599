#include "PlanRenameMode.h"

#include "HStringHelper.h"

#include <QFileInfo>

namespace Lumo {

namespace {

QString Renamed(QString text, const QString &oldId, const QString &newId)
{
    return oldId.isEmpty() ? text : text.replace(oldId, newId, Qt::CaseSensitive);
}

// A copy that kept the old path would write into the original's file: where
// the old id is not part of it, the copy is named by the new id beside it.
QString CopyFile(const QString &oldFile, const QString &oldId, const QString &newId)
{
    const QString renamed = Renamed(oldFile, oldId, newId);
    if (oldFile.isEmpty() || renamed != oldFile)
        return renamed;
    return QFileInfo(oldFile).path() + "/" + newId + ".lmp";
}

QString CopyThumbnail(const QString &oldThumbnail, const QString &oldId, const QString &newId, const QString &newFile)
{
    const QString renamed = Renamed(oldThumbnail, oldId, newId);
    return oldThumbnail.isEmpty() || renamed != oldThumbnail ? renamed : newFile + ".png";
}

} // namespace

PlanRenameMode::PlanRenameMode(const QString &oldId, const QString &oldFile, const QString &oldThumbnail)
    : oldId(oldId)
    , oldFile(oldFile)
    , oldThumbnail(oldThumbnail)
    , newId(HStringHelper::CreateUUidString())
    , newFile(CopyFile(oldFile, oldId, newId))
    , newThumbnail(CopyThumbnail(oldThumbnail, oldId, newId, newFile))
{
}

PlanRenameMode::PlanRenameMode(const QPair<QString, QString> &ids)
    : oldId(ids.first)
    , newId(ids.second)
{
}

} // namespace Lumo
