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
    if (!copy->Save(copy->fileDes)) {
        LogWarning("Edited resource not saved to " + copy->fileDes.toStdString());
        return notCommitted;
    }
    locked(assign);
    return accepted;
}

} // namespace Lumo
