#pragma once

namespace Lumo {

// The editing commands of areas, by the number the engine's ContextMenuItem
// takes: the area context menus, the canvas menu, shortcuts and the zoom strip
// all send these.
namespace HAreaCommand {

enum : int {
    RequestSave = 1,
    DeleteAll = 2,
    LayerToTop = 3,
    LayerToBottom = 4,
    LayerUp = 5,
    LayerDown = 6,
    DeleteArea = 7,
    LockArea = 8,
    EditArea = 9,
    CursorConfinement = 11,
    BackToOrigin = 12,
    ResetRotation = 13,
    ResetScale = 14,
    ResetZoom = 15,
    KeepRatio = 16,
    DisableStretch = 17,
    AlignArea = 18,
    CutArea = 19,
    CloneArea = 20,
    PasteArea = 21,
    ColourfulBorder = 22,
    NewPlan = 23,
    LocateResource = 24,
    ReloadArea = 25,
    CopyProperties = 26,
    PasteProperties = 27,
};

} // namespace HAreaCommand

} // namespace Lumo
