#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Lumo {

// Reads the kernel's /proc and /sys files. Tests point the two roots at
// folders of their own, so that figures and inventories can be checked on any
// machine.
class CORELIB_EXPORT HSystemFiles
{
public:
    static QString ProcRoot();
    static QString SysRoot();
    // Empty texts restore the real roots.
    static void SetRoots(const QString &procRoot, const QString &sysRoot);

    // The whole file, empty when it cannot be read.
    static QByteArray ReadProc(const QString &relativePath);
    static QByteArray ReadSys(const QString &relativePath);
    // The first line without surrounding blanks.
    static QString ReadSysLine(const QString &relativePath);
    // The figure of a meminfo line ("MemTotal:  16318480 kB" gives 16318480); 0 when absent.
    static quint64 MeminfoKilobytes(const QByteArray &meminfo, const QByteArray &key);
    // Entries of a folder under the /sys root whose names match the pattern, sorted.
    static QStringList ListSys(const QString &relativeFolder, const QString &pattern);
};

} // namespace Lumo
