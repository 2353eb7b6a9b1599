/*
 * Makes a folder refuse writes by a read-only bind mount or, failing that, by its permission bits,
 * and notes in `way` which one took. Reason and Release go by that field: the release undoes just
 * what was done and resets it, so the destructor does nothing after an explicit Release.
 */
#include "ReadOnlyFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(QString folderPath)
    : folder(std::move(folderPath))
{
    if (Mount())
        way = Way::Mount;
    else if (geteuid() != 0 && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
        way = Way::Permissions;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    Release();
}

bool ReadOnlyFolder::Mount()
{
    const QByteArray path = QFile::encodeName(folder);
    // The mounts stay in this thread's own namespace, so the machine never sees them.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    // A bind mount does not take the read-only flag when first made, so a remount sets it; if that
    // fails, the plain bind is detached again.
    if (mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0)
        return true;
    umount2(path.constData(), MNT_DETACH);
    return false;
}

QString ReadOnlyFolder::Reason() const
{
    return QString::fromLocal8Bit(std::strerror(way == Way::Mount ? EROFS : EACCES));
}

void ReadOnlyFolder::Release()
{
    if (way == Way::Mount)
        umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    else if (way == Way::Permissions)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    way = Way::None;
}
