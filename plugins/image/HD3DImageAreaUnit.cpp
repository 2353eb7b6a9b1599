#include "HD3DImageAreaUnit.h"

#include "IHAreaStateModel.h"
#include "area/HPicturePlayer.h"
#include "resources/HImageResourceFile.h"

#include <QTimer>

namespace Lumo {

namespace {

constexpr int kReapplyDelayMs = 100;

} // namespace

HD3DImageAreaUnit::HD3DImageAreaUnit(int areaId, const char *lmprPath)
    : IHD3DAreaUnit(areaId, lmprPath, new HImageResourceFile)
{
    if (GetState())
        GetState()->disableStretch = -1;
}

HD3DImageAreaUnit::~HD3DImageAreaUnit()
{
    ExitUpdateTextrueThread();
}

void HD3DImageAreaUnit::ParseFile(QString lmprPath)
{
    IHD3DAreaUnit::ParseFile(lmprPath);
    auto *record = static_cast<HImageResourceFile *>(getIHResourceFile());
    if (!record)
        return;
    // The next frame rebuilds the quad and uploads the constant block.
    vertexBufferDirty = true;
    constantsDirty = true;
    QString path = record->data.optimizePath.isEmpty() ? record->data.file : record->data.optimizePath;
    path.remove('"');
    picturePath = path;
    if (!HPicturePlayer::IsGif(path))
        stillPicture = true;
}

bool HD3DImageAreaUnit::SingleResource()
{
    return stillPicture;
}

bool HD3DImageAreaUnit::Reload(bool keepPosition, bool paused)
{
    const bool reloaded = IHD3DAreaUnit::Reload(keepPosition, paused);
    QTimer::singleShot(kReapplyDelayMs, this, [this] {
        DirectX::XMFLOAT4X4 corners = vertex;
        UpdateAreaSize(&corners, true, false);
    });
    emit AreaSizeChangedSignal(&vertex);
    return reloaded;
}

void HD3DImageAreaUnit::UpdateTextrueThreadRunning()
{
    HPicturePlayer(*this).Show(picturePath);
}

} // namespace Lumo
