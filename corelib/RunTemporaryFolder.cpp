#include "RunTemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char LockName[] = "run.lock";
// The lock file is made under this name and renamed once it is locked, so
// that a lock file that can be taken always means a run that ended.
const char UnlockedName[] = "run.lock.new";

int OpenLock(const QString &file, int flags)
{
    return ::open(QFile::encodeName(file).constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// The lock of an ended run can be taken; a live run holds it.
bool RunEnded(const QString &folder)
{
    const int lock = OpenLock(folder + '/' + LockName, O_RDONLY);
    if (lock < 0)
        return false;
    const bool ended = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    ::close(lock);
    return ended;
}

} // namespace

namespace Lumo {

QString RunTemporaryFolder::Path()
{
    // Destroyed at exit: the folder goes with the process.
    static RunTemporaryFolder folder(QDir::tempPath(), QCoreApplication::applicationName());
    return folder.path();
}

void RunTemporaryFolder::RemoveEndedRuns(const QString &parent, const QString &name)
{
    const QRegularExpression own('^' + QRegularExpression::escape(name) + "-[A-Za-z0-9]{6}$");
    const QFileInfoList entries = QDir(parent).entryInfoList({name + "-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::geteuid() || !own.match(entry.fileName()).hasMatch())
            continue;
        if (RunEnded(entry.absoluteFilePath()))
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

RunTemporaryFolder::RunTemporaryFolder(const QString &parent, const QString &name)
{
    QByteArray folder = QFile::encodeName(parent + '/' + name + "-XXXXXX");
    if (::mkdtemp(folder.data()) == nullptr)
        return;
    const QString path = QFile::decodeName(folder);
    const QString unlocked = path + '/' + UnlockedName;
    lock_ = OpenLock(unlocked, O_RDWR | O_CREAT | O_EXCL);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0 || !QFile::rename(unlocked, path + '/' + LockName)) {
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
        QDir(path).removeRecursively();
        return;
    }
    path_ = path;
}

RunTemporaryFolder::~RunTemporaryFolder()
{
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
    if (lock_ >= 0)
        ::close(lock_);
}

} // namespace Lumo
