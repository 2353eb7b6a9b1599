/*
 * Saves an edited record to its file before memory takes it over, and reads names back from that
 * file.
 */
#include "HEditCommit.h"

#include "HLogger.h"
#include "resources/IHResourceFile.h"

namespace Lumo {

namespace {
const int accepted = 1;
const int notCommitted = -1;
} // namespace

int HEditCommit::Commit(int dialogResult, const IHResourceFile *copy, const std::function<void()> &assign,
                        const Locked &locked)
{
    if (dialogResult != accepted || !copy)
        return notCommitted;
    // This write runs outside `locked`, which covers only the assignment.
    if (!SaveTo(*copy, copy->fileDes))
        return notCommitted;
    locked(assign);
    return accepted;
}

QString HEditCommit::NameInFile(const IHResourceFile &record)
{
    // A scratch record takes the load, so a failed one cannot alter `record`.
    IHResourceFile onDisk;
    return onDisk.Load(record.fileDes) ? onDisk.name : record.name;
}

bool HEditCommit::SaveTo(const IHResourceFile &record, const QString &path)
{
    if (record.Save(path))
        return true;
    LogWarning("Edited resource not saved to " + path.toStdString());
    return false;
}

} // namespace Lumo
