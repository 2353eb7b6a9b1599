/*
 * Shows an image record in an area. ParseFile works out the picture's path and kind from the
 * record, and the texture thread later hands that path to HPicturePlayer. Editing and reloading go
 * through the shared dialog and the base class.
 */
#include "HD3DImageAreaUnit.h"

#include "IHAreaStateModel.h"
#include "HImageSettingDialog.h"
#include "area/HPicturePlayer.h"
#include "resources/HImageResourceFile.h"

namespace Lumo {

HD3DImageAreaUnit::HD3DImageAreaUnit(int areaId, const char *lmprPath)
    : IHD3DAreaUnit(areaId, lmprPath, new HImageResourceFile)
{
    if (GetState())
        GetState()->disableStretch = -1;
}

HD3DImageAreaUnit::~HD3DImageAreaUnit()
{
    // This must happen here, not in the base destructor: by then picturePath is gone and the
    // virtual thread body no longer resolves to this class.
    ExitUpdateTextrueThread();
}

void HD3DImageAreaUnit::ParseFile(QString lmprPath)
{
    // The base runs first, since the record's fields are read straight after it.
    IHD3DAreaUnit::ParseFile(lmprPath);
    auto *record = static_cast<HImageResourceFile *>(getIHResourceFile());
    if (!record)
        return;
    // The next frame rebuilds the quad and uploads the constant block.
    vertexBufferDirty = true;
    constantsDirty = true;
    picturePath = HPicturePlayer::PathOf(record->data.optimizePath.isEmpty() ? record->data.file
                                                                            : record->data.optimizePath);
    if (!HPicturePlayer::IsGif(picturePath))
        stillPicture = true;
}

bool HD3DImageAreaUnit::SingleResource()
{
    return stillPicture;
}

int HD3DImageAreaUnit::Edit()
{
    return HImageSettingDialog::Edit(static_cast<HImageResourceFile *>(getIHResourceFile()));
}

bool HD3DImageAreaUnit::Reload(bool keepPosition, bool paused)
{
    const bool reloaded = IHD3DAreaUnit::Reload(keepPosition, paused);
    // The corners are applied again whether or not the reload succeeded; the caller still gets the
    // base's result.
    ReapplyCornersAfterReload();
    return reloaded;
}

void HD3DImageAreaUnit::UpdateTextrueThreadRunning()
{
    HPicturePlayer(*this).Show(picturePath);
}

} // namespace Lumo
