/*
 * Reads back a dated log: a.log is looked up as a_yyyy-MM-dd.log, and a null string returns if it
 * can't be opened.
 */
#include "TodaysLog.h"

#include "HLogger.h"

#include <QDate>
#include <QFile>

QString TodaysLog(const std::string &path)
{
    HLogger::Instance()->flush();
    const QString base = QString::fromStdString(path);
    const int dot = base.lastIndexOf('.');
    QFile file(base.left(dot) + "_" + QDate::currentDate().toString("yyyy-MM-dd") + base.mid(dot));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
