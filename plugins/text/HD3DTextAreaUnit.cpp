/*
 * Feeds a text record's picture to the base area's texture loader. The constructor marks the
 * aspect mode as undecided, ParseFile takes the picture path and settles that mode, and the
 * texture thread then loads the path.
 */
#include "HD3DTextAreaUnit.h"

#include "HTextRecordEditor.h"
#include "IHAreaStateModel.h"
#include "resources/HTextResourceFile.h"

namespace Lumo {

namespace {

constexpr int kUndecided = -1;

} // namespace

HD3DTextAreaUnit::HD3DTextAreaUnit(int areaId, const char *lmprPath)
    : IHD3DAreaUnit(areaId, lmprPath, new HTextResourceFile)
{
    if (IHAreaStateModel *current = GetState()) {
        current->keepAspectRatio = kUndecided;
        current->spareSwitches[1] = true; // the second display flag: generated content
    }
}

HD3DTextAreaUnit::~HD3DTextAreaUnit()
{
    // Has to happen in this destructor: once it ends, pictureList and the overridden thread body
    // are gone.
    ExitUpdateTextrueThread();
}

void HD3DTextAreaUnit::ParseFile(QString lmprPath)
{
    IHD3DAreaUnit::ParseFile(lmprPath);
    if (IHResourceFile *record = getIHResourceFile()) {
        QString list = record->data.url;
        // Works on a copy, so the record's url keeps its quotes.
        pictureList = list.remove('"');
    }
    IHAreaStateModel *current = GetState();
    // A mode that was set in the meantime is kept.
    if (current && current->keepAspectRatio == kUndecided) {
        current->keepAspectRatio = 0;
        SyncAreaState(current);
    }
}

bool HD3DTextAreaUnit::SingleResource()
{
    return true;
}

int HD3DTextAreaUnit::Edit()
{
    return HTextRecordEditor::Edit(dynamic_cast<HTextResourceFile *>(getIHResourceFile()));
}

void HD3DTextAreaUnit::UpdateTextrueThreadRunning()
{
    if (!pictureList.isEmpty())
        UpdateTextures(pictureList);
}

} // namespace Lumo
