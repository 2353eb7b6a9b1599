#include "HD3DCountAreaUnit.h"

#include "HEditCountDialog.h"
#include "area/HEditCommit.h"
#include "area/HGeneratedContent.h"
#include "generators/HCreateImgCountDialog.h"
#include "resources/HCountResourceFile.h"

namespace Lumo {

HD3DCountAreaUnit::HD3DCountAreaUnit(int areaId, const char *lmprPath)
    : IHD3DAreaUnit(areaId, lmprPath, new HCountResourceFile)
{
    HGeneratedContent::MarkState(GetState());
}

HD3DCountAreaUnit::~HD3DCountAreaUnit()
{
    ExitUpdateTextrueThread();
    HCreateImgCountDialog *released = generator;
    HGeneratedContent::ReleaseGenerator(released, this, [released] { released->Release(); });
}

bool HD3DCountAreaUnit::SingleResource()
{
    return true;
}

bool HD3DCountAreaUnit::Initializing()
{
    if (!generator)
        generator = new HCreateImgCountDialog(nullptr);
    generator->Init(getIHResourceFile(), false);
    disconnect(generator, &HCreateImgCountDialog::UpdateImageDataSingal, this, &HD3DCountAreaUnit::UpdateImageDataSlot);
    connect(generator, &HCreateImgCountDialog::UpdateImageDataSingal, this, &HD3DCountAreaUnit::UpdateImageDataSlot,
            Qt::QueuedConnection);
    generator->TimerSecondChanged();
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

void HD3DCountAreaUnit::UpdateTextrueThreadRunning()
{
    if (!generator)
        return;
    pictures.Serve([this] { return UpdateSubTextureThreadState(); },
                   [this](const QImage &picture) { UpdateTexture(picture); });
}

void HD3DCountAreaUnit::UpdateTextrueThreadClosing()
{
    if (generator)
        disconnect(generator, &HCreateImgCountDialog::UpdateImageDataSingal, this,
                   &HD3DCountAreaUnit::UpdateImageDataSlot);
    pictures.WakeAll();
}

void HD3DCountAreaUnit::UpdateImageDataSlot(const QPixmap &pixmap)
{
    pictures.Offer(pixmap.toImage());
}

} // namespace Lumo
