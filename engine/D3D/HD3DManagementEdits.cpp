// Which edits change the program: one changes it when it changes what a save
// writes of the canvas, whatever way it came (pointer, keys, panel, menu).
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"

#include <HPlanInfoChanged.h>

namespace Lumo {

HD3DManagement::SavedContent HD3DManagement::CanvasContent() const
{
    SavedContent content{programPath, {}};
    if (mainCanvas) {
        for (const HArea &area : CanvasAreas())
            content.areas.append(area.SerializeToObj());
    }
    return content;
}

void HD3DManagement::MarkChangedSince(const SavedContent &before)
{
    // A program loaded in between (a switch during an edit's dialog) was not
    // edited here: its areas differ from the old program's by nature.
    const SavedContent now = CanvasContent();
    if (now.programPath != before.programPath || now.areas == before.areas)
        return;
    modified = true;
    SendEvent(HPlanInfoChanged());
}

void HD3DManagement::EditCanvas(const std::function<void()> &edit)
{
    const SavedContent before = CanvasContent();
    edit();
    MarkChangedSince(before);
}

bool HD3DManagement::TakeDragChange()
{
    if (!contentAtPress)
        return false;
    SavedContent now = CanvasContent();
    const bool changed = now.programPath == contentAtPress->programPath && now.areas != contentAtPress->areas;
    contentAtPress = std::move(now);
    if (changed)
        modified = true;
    return changed;
}

} // namespace Lumo
