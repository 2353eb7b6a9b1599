/*
 * Keeps unwritten plan content in memory, with a timer that runs while there is any. The timer
 * only signals that a retry is due; WriteContent is a separate static step that does not touch the
 * kept plans.
 */
#include "UnsavedPlans.h"

#include "HLogger.h"

#include <HD3DProgram.h>
#include <HFileWriter.h>

#include <QDir>
#include <QFile>

UnsavedPlans::UnsavedPlans(QObject *parent)
    : QObject(parent)
{
    retry.setInterval(RetryMs);
    connect(&retry, &QTimer::timeout, this, &UnsavedPlans::RetryDue);
}

void UnsavedPlans::Keep(const QString &id, const QString &name, const QByteArray &content)
{
    // Replaces an earlier entry of the same id, along with its refusals.
    plans.insert(id, Plan{name, content, {}});
    retry.start();
}

void UnsavedPlans::Remove(const QString &id)
{
    plans.remove(id);
    if (plans.isEmpty())
        retry.stop();
}

void UnsavedPlans::Clear()
{
    plans.clear();
    retry.stop();
}

void UnsavedPlans::SetRefusals(const QString &id, const QStringList &refusals)
{
    if (plans.contains(id))
        plans[id].refusals = refusals;
}

QString UnsavedPlans::Refusal(const QString &file, const QString &reason)
{
    // One arg call with both values: chained calls would also replace a "%2" inside a file name.
    return tr("%1 (%2)").arg(QDir::toNativeSeparators(file), reason);
}

bool UnsavedPlans::WriteContent(const QString &file, const QByteArray &content, QString *reason)
{
    // A file that holds no plan is kept beside, as every save of a plan keeps it.
    QString aside;
    if (!Lumo::HD3DProgram::MoveUnreadableAside(file, &aside)) {
        *reason = tr("the file there holds no plan and cannot be kept beside");
        return false;
    }
    if (Lumo::HFileWriter::WriteWhole(file, content, reason))
        return true;
    // An empty aside means nothing to put back. The rename is tried only if no file has taken the
    // name, and the block runs only if that rename fails.
    if (!aside.isEmpty() && !QFile::exists(file) && !QFile::rename(aside, file)) {
        HLogger::Instance()->log(HLogLevel::Error, "[UnsavedPlans] the unreadable plan file kept as {} could not be put back as {}",
                                 aside.toStdString(), file.toStdString());
        *reason += tr("; the unreadable file that was there is kept as %1").arg(QDir::toNativeSeparators(aside));
    }
    return false;
}
