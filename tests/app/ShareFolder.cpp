/*
 * Lets a test take a folder's files away and bring them back, as a network share does. The
 * constructor moves the files into the store and binds the store over the folder; if that fails,
 * the files go back and later calls rename them instead. `mounted` fixes the way for the object's
 * whole life, and `away` tells whether the files are out of reach at the moment.
 */
#include "ShareFolder.h"

#include <QDir>
#include <QFile>

#include <utility>

#include <sched.h>
#include <sys/mount.h>

namespace {

// Moves hidden entries too and makes `to` when it is missing. It stops at the first entry that
// cannot be renamed, and those before it stay moved.
bool MoveEntries(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!QDir().rename(source.filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

} // namespace

ShareFolder::ShareFolder(QString folderPath, QString storePath)
    : folder(std::move(folderPath))
    , store(std::move(storePath))
{
    if (MoveEntries(folder, store)) {
        mounted = Mount();
        if (!mounted)
            MoveEntries(store, folder);
    }
}

ShareFolder::~ShareFolder()
{
    // After GoAway no mount is left to undo.
    if (mounted && !away)
        umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

// The order matters: first a namespace of its own, then all mounts made private, then the bind.
// Without the second step the bind could spread to the namespace it was copied from.
bool ShareFolder::Mount()
{
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray source = QFile::encodeName(store);
    // The mounts stay in this thread's own namespace, so the machine never sees them.
    return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && mount(source.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
}

bool ShareFolder::GoAway()
{
    // Detaching works even while files in the folder are open.
    const bool gone = mounted ? umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0
                              : MoveEntries(folder, store);
    // A failed call leaves the state as it was, so the destructor still undoes an existing mount.
    away = away || gone;
    return gone;
}

bool ShareFolder::ComeBack()
{
    const QByteArray path = QFile::encodeName(folder);
    const bool back = mounted ? mount(QFile::encodeName(store).constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0
                              : MoveEntries(store, folder);
    // Cleared only when the files are really back.
    away = away && !back;
    return back;
}
