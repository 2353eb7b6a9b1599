#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace Lumo {

class IHResourceFile;

// Turns a freshly loaded resource record into an independent duplicate: a new
// id, a derived name, its own record file and copies of the files named after
// the old id (by base name or by the folder that holds them); other files, such
// as the user's media, stay shared. Used once, then deleted.
class HResourceDuplicate : public QObject
{
    Q_OBJECT

public:
    explicit HResourceDuplicate(QObject *parent = nullptr);
    ~HResourceDuplicate() override;

    // Changes the record into the duplicate and saves it, or leaves it as it was
    // (a kind that is not duplicated, a live video source, a required file that
    // could not be copied, or a record file that would be its source's own).
    void Duplicate(const QSharedPointer<IHResourceFile> &record);

    // The path with the old id replaced as base name or as folder name (the
    // folder made when missing), the file copied there when `copy` is set; empty
    // on failure. A path without the old id comes back as it was.
    static QString MakeDuplicatePath(const QString &path, const QString &oldId, const QString &newId, bool copy);
    // The pages that really lie inside the old id's page folder, copied into the
    // new id's, in order; any other listed path is left out and never touched.
    static QStringList CopyDocumentPages(const QStringList &pages, const QString &oldId, const QString &newId);
    // "Beach.jpg" -> "Beach_copy.jpg", "Clock" -> "Clock_copy".
    static QString MakeDuplicateName(const QString &name);
};

} // namespace Lumo
