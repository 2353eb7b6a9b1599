/*
 * Reads kernel files below two replaceable roots kept in one mutex-guarded object. Each read first
 * copies its root under the lock and then opens the file with the lock released, so slow reads do
 * not block SetRoots. A file that cannot be opened reads as empty, and a figure not found as 0.
 */
#include "HSystemFiles.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace Lumo {

namespace {

struct Roots {
    QMutex mutex;
    QString proc = QStringLiteral("/proc");
    QString sys = QStringLiteral("/sys");
};

Roots &TheRoots()
{
    // Built on first use, so static initialisers elsewhere may call in too.
    static Roots roots;
    return roots;
}

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Kernel files report size 0, so read until the end rather than by size.
    return file.readAll();
}

} // namespace

QString HSystemFiles::ProcRoot()
{
    QMutexLocker lock(&TheRoots().mutex);
    return TheRoots().proc;
}

QString HSystemFiles::SysRoot()
{
    QMutexLocker lock(&TheRoots().mutex);
    return TheRoots().sys;
}

void HSystemFiles::SetRoots(const QString &procRoot, const QString &sysRoot)
{
    QMutexLocker lock(&TheRoots().mutex);
    TheRoots().proc = procRoot.isEmpty() ? QStringLiteral("/proc") : procRoot;
    TheRoots().sys = sysRoot.isEmpty() ? QStringLiteral("/sys") : sysRoot;
}

QByteArray HSystemFiles::ReadProc(const QString &relativePath)
{
    return ReadWhole(ProcRoot() + '/' + relativePath);
}

QByteArray HSystemFiles::ReadSys(const QString &relativePath)
{
    return ReadWhole(SysRoot() + '/' + relativePath);
}

QString HSystemFiles::ReadSysLine(const QString &relativePath)
{
    const QByteArray text = ReadSys(relativePath);
    return QString::fromUtf8(text.left(text.indexOf('\n'))).trimmed();
}

quint64 HSystemFiles::MeminfoKilobytes(const QByteArray &meminfo, const QByteArray &key)
{
    for (const QByteArray &line : meminfo.split('\n')) {
        // The colon stops "Active" from matching "Active(anon):"; simplified() removes the padding
        // that would otherwise make the first split piece empty.
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).simplified().split(' ').value(0).toULongLong();
    }
    return 0;
}

QStringList HSystemFiles::ListSys(const QString &relativeFolder, const QString &pattern)
{
    // System also lists entries Qt otherwise hides, such as dangling links.
    return QDir(SysRoot() + '/' + relativeFolder)
        .entryList({pattern}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

} // namespace Lumo
