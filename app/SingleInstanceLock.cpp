/*
 * Wraps a lock file so that a lock held by another process can be told from one that could not be
 * tried. errorString() describes the last attempt, so read it before trying again.
 */
#include "SingleInstanceLock.h"

SingleInstanceLock::SingleInstanceLock(const QString& path, QObject* parent)
    : QObject(parent)
    , file_(path)
{
    // A live holder keeps its lock however old it is; only a dead one loses it.
    file_.setStaleLockTime(0);
}

SingleInstanceLock::Result SingleInstanceLock::tryAcquire()
{
    // A zero timeout makes one attempt without waiting, so a start is not delayed by a running
    // holder.
    if (file_.tryLock(0))
        return Result::Acquired;
    return file_.error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::Failed;
}

void SingleInstanceLock::release()
{
    file_.unlock();
}

QString SingleInstanceLock::errorString() const
{
    switch (file_.error()) {
    case QLockFile::NoError:
        return QString();
    case QLockFile::LockFailedError:
        return QStringLiteral("already exists");
    case QLockFile::PermissionError:
        return QStringLiteral("permission denied");
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("unknown error");
}
