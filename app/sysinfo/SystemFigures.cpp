/*
 * Works out the memory load from two meminfo figures and the disk sizes from statvfs on Qt's drive
 * roots, reading them afresh at each call and keeping nothing in between.
 */
#include "sysinfo/SystemFigures.h"

#include "HSystemFiles.h"

#include <QDir>

#include <sys/statvfs.h>

std::optional<int> SystemFigures::MemoryLoadPercent() const
{
    const QByteArray meminfo = Lumo::HSystemFiles::ReadProc(QStringLiteral("meminfo"));
    const uint64_t total = Lumo::HSystemFiles::MeminfoKilobytes(meminfo, "MemTotal");
    const uint64_t available = Lumo::HSystemFiles::MeminfoKilobytes(meminfo, "MemAvailable");
    // Both tests must precede the arithmetic: one prevents a division by zero, the other an
    // unsigned subtraction that wraps.
    if (total == 0 || available > total)
        return std::nullopt;
    return int((total - available) * 100 / total);
}

std::vector<SystemFigures::DiskSpace> SystemFigures::FixedDisks() const
{
    std::vector<DiskSpace> disks;
    for (const QFileInfo &drive : QDir::drives()) {
        struct statvfs figures {};
        if (statvfs(QFile::encodeName(drive.absoluteFilePath()).constData(), &figures) != 0)
            continue;
        disks.push_back({uint64_t(figures.f_blocks) * figures.f_frsize, uint64_t(figures.f_bfree) * figures.f_frsize});
    }
    return disks;
}
