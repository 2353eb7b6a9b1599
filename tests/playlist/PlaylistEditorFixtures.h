#pragma once

#include "resources/HPlayingListResourceFile.h"
#include "views/HResourcesTreeWidget.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QDialog;
class QTreeWidgetItem;
namespace ModalDialogs {
class Closer;
}

// Resource files for playlist entries, playlists of them, a library to pick
// from and a stand-in for the operator in the resource picker.
namespace PlaylistEditorFixtures {

// A resource an entry points at.
struct Resource {
    QString name;
    QString type = QStringLiteral("image"); // resourceType and pluginType
    int width = 1920;
    int height = 1080;
    qint64 duration = 0; // a video's length
};

// The resource files, thumbnails and the library of one test.
class Folder
{
public:
    Folder();
    // Writes the resource's .lmpr (id = name) and a thumbnail; returns the .lmpr path.
    QString Write(const Resource &resource);
    QString PathOf(const QString &name) const;
    QString ThumbnailOf(const QString &name) const;
    // The written resources, for the picker.
    QSharedPointer<Lumo::HResourceManager> Library() const;

private:
    QTemporaryDir dir;
    QStringList written;
};

// An entry of the list on the resource `file`, id "id-" + its number.
Lumo::HPlayingListResourceFileItem Entry(const QString &file, int number, qint64 playDuration = 30000);
// A list named "Lobby" of the entries.
std::unique_ptr<Lumo::HPlayingListResourceFile> List(const QList<Lumo::HPlayingListResourceFileItem> &entries);

// The host's row factory for the picker: the test rows, a video's length as the row's duration.
QSharedPointer<Lumo::IHTreeListResourceView> LoadTimedRow(void *owner, QTreeWidget *tree, QTreeWidgetItem *item,
                                                          QString path);

// While it lives, the resource picker that comes up gets the named rows
// selected and OK pressed; with `cancel` it is cancelled instead. Other modal
// dialogs are rejected, their texts kept, except the editor a test runs modally.
class Picker
{
public:
    explicit Picker(const QStringList &names, bool cancel = false);
    ~Picker();
    int Runs() const { return runs; }
    // The texts of the other dialogs, one string each.
    QStringList Notices() const { return notices; }

private:
    void Handle(QDialog *dialog);

    QStringList names;
    bool cancel;
    int runs = 0;
    QStringList notices;
    std::unique_ptr<ModalDialogs::Closer> closer;
};

} // namespace PlaylistEditorFixtures
