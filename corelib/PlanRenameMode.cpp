#include "PlanRenameMode.h"

#include "HStringHelper.h"

#include <QDir>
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

QString FileNamedBy(const QString &folder, const QString &id)
{
    return QDir(folder).filePath(id + ".lmp");
}

// The engine names a plan's picture after its file: the copy's keeps that relation.
QString ThumbnailIn(const QString &newFile, const QString &oldFile, const QString &oldThumbnail)
{
    if (oldThumbnail.isEmpty())
        return QString();
    const bool namedAfterFile = !oldFile.isEmpty() && oldThumbnail.startsWith(oldFile);
    return newFile + (namedAfterFile ? oldThumbnail.mid(oldFile.size()) : QStringLiteral(".png"));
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

PlanRenameMode::PlanRenameMode(const QString &oldId, const QString &oldFile, const QString &oldThumbnail,
                               const QString &newFolder)
    : oldId(oldId)
    , oldFile(oldFile)
    , oldThumbnail(oldThumbnail)
    , newId(HStringHelper::CreateUUidString())
    , newFile(oldFile.isEmpty() ? QString() : FileNamedBy(newFolder, newId))
    , newThumbnail(ThumbnailIn(FileNamedBy(newFolder, newId), oldFile, oldThumbnail))
{
}

PlanRenameMode::PlanRenameMode(const QPair<QString, QString> &ids)
    : oldId(ids.first)
    , newId(ids.second)
{
}

} // namespace Lumo
