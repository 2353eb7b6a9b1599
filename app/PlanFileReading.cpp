/*
 * Loads a plan file in full and checks that it parses as a plan before handing over its text.
 */
#include "PlanFileReading.h"

#include <HD3DProgram.h>
#include <SystemReason.h>

#include <QFile>

bool PlanFileReading::Read(const QString &file, QString *content, QString *reason)
{
    if (file.isEmpty()) {
        *reason = tr("the plan has no file");
        return false;
    }
    QFile plan(file);
    if (!plan.open(QIODevice::ReadOnly)) {
        *reason = Lumo::SystemReason::Of(plan);
        return false;
    }
    const QByteArray bytes = plan.readAll();
    // A read can fail after a good open, and readAll then returns just the bytes it got.
    if (plan.error() != QFileDevice::NoError) {
        *reason = Lumo::SystemReason::Of(plan);
        return false;
    }
    const QString text = QString::fromUtf8(bytes);
    if (!Lumo::HD3DProgram().FromJson(text)) {
        *reason = tr("the file holds no plan");
        return false;
    }
    *content = text;
    return true;
}
