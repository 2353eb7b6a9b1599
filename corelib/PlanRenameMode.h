#pragma once

#include "HQObjectBase.h"

#include <QPair>

namespace Lumo {

// One plan id replacement of a project save-as: the old id, file and
// thumbnail and their new counterparts.
class CORELIB_EXPORT PlanRenameMode : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString oldId MEMBER oldId)
    Q_PROPERTY(QString oldFile MEMBER oldFile)
    Q_PROPERTY(QString oldThumbnail MEMBER oldThumbnail)
    Q_PROPERTY(QString newId MEMBER newId)
    Q_PROPERTY(QString newFile MEMBER newFile)
    Q_PROPERTY(QString newThumbnail MEMBER newThumbnail)

public:
    PlanRenameMode() = default;
    // A new id; the new file and thumbnail are the old ones with the old id
    // replaced by it. Where that leaves a path unchanged, the new file is the
    // new id + ".lmp" in the old file's folder, and the new thumbnail that + ".png".
    PlanRenameMode(const QString &oldId, const QString &oldFile, const QString &oldThumbnail);
    // A new id, whose copy lies in `newFolder` whatever folder the old file lies
    // in: the new file is the new id + ".lmp" there, and the new thumbnail the new
    // file with what followed the old file's path in the old thumbnail (".png"
    // where the old thumbnail is not named after the old file). An empty old
    // file or thumbnail leaves that new one empty.
    PlanRenameMode(const QString &oldId, const QString &oldFile, const QString &oldThumbnail,
                   const QString &newFolder);
    // Only the ids: (old, new).
    explicit PlanRenameMode(const QPair<QString, QString> &ids);

    QString oldId;
    QString oldFile;
    QString oldThumbnail;
    QString newId;
    QString newFile;
    QString newThumbnail;
};

} // namespace Lumo
