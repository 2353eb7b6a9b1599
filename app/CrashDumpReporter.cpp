/*
 * Prepares a dump folder and a unique file name, then hands both to CrashSignalHandler in reporter
 * mode.
 */
#include "CrashDumpReporter.h"

#include "CrashSignalHandler.h"

#include <QDir>
#include <QUuid>

#include <iostream>

CrashDumpReporter& CrashDumpReporter::instance()
{
    static CrashDumpReporter reporter;
    return reporter;
}

void CrashDumpReporter::setup(const QString& dumpFolder)
{
    if (!QDir().mkpath(dumpFolder))
        std::cerr << "[breakpad] failed to create crash directory" << std::endl;
    QMutexLocker locker(&mutex_);
    if (installed_)
        return;
    // Set before the attempt, so a failed installation is not tried again.
    installed_ = true;
    // The dump's name is chosen now: nothing may allocate once a crash happens.
    const QString dumpName = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".dmp");
    QString error;
    // A locked handler refuses without an error text, so that case passes without a warning.
    if (!CrashSignalHandler::installReporter(QDir(dumpFolder).absoluteFilePath(dumpName), &error) && !error.isEmpty())
        qWarning("%s", qPrintable(error));
    qDebug("[breakpad] initialized");
}
