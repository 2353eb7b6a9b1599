#pragma once

#include "CorelibGlobal.h"

#include <QString>

namespace Lumo {

// The program's own folder in the system's temporary folder, named
// "<application name>-XXXXXX". It is made on first use and removed when the
// process ends normally. While its run lives, the run holds a lock on the
// file "run.lock" inside, so that a later start tells the folders of runs that
// died (a crash, a kill) from those of runs still going and removes the former.
class CORELIB_EXPORT RunTemporaryFolder
{
public:
    // This run's folder, made on the first call; empty when it cannot be made.
    static QString Path();
    // Removes the folders "<name>-XXXXXX" under parent, of this user, whose
    // run has ended. Folders without the lock file are not the program's own
    // doing and are left alone.
    static void RemoveEndedRuns(const QString &parent, const QString &name);

    RunTemporaryFolder(const QString &parent, const QString &name);
    ~RunTemporaryFolder();
    RunTemporaryFolder(const RunTemporaryFolder &) = delete;
    RunTemporaryFolder &operator=(const RunTemporaryFolder &) = delete;

    // Empty when the folder or its lock could not be made.
    QString path() const { return path_; }

private:
    QString path_;
    int lock_ = -1;
};

} // namespace Lumo
