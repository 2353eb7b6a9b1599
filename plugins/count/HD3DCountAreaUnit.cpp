#include "HD3DCountAreaUnit.h"

#include "HEditCountDialog.h"
#include "area/HEditCommit.h"
#include "resources/HCountResourceFile.h"

namespace Lumo {

HD3DCountAreaUnit::HD3DCountAreaUnit(int areaId, const char *lmprPath)
    : HGeneratedAreaUnit(areaId, lmprPath, new HCountResourceFile)
{
}

HD3DCountAreaUnit::~HD3DCountAreaUnit()
{
    ExitUpdateTextrueThread();
}

bool HD3DCountAreaUnit::Initializing()
{
    HCreateImgCountDialog *bound = ConnectedGenerator();
    bound->Init(getIHResourceFile(), false);
    bound->TimerSecondChanged();
    return true;
}

int HD3DCountAreaUnit::Edit()
{
    // Only the GUI thread touches the record: the generator paints there, and
    // the texture thread uploads finished pictures. No lock is needed.
    return HEditCommit::Run<HEditCountDialog>(
        static_cast<HCountResourceFile *>(getIHResourceFile()), HEditCommit::OnCallerThread,
        [](HEditCountDialog &dialog, HCountResourceFile *record) { dialog.LoadResource(record, true); });
}

void HD3DCountAreaUnit::TimerSecondChanging()
{
    if (generator)
        generator->TimerSecondChanged();
}

} // namespace Lumo
