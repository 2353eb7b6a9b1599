#pragma once

// Cursor confinement (ClipCursor). X11 gives this program no pointer confinement, so
// the stand-in keeps only the process-wide record of the confinement rectangle; the
// program and its tests read it back with LumoWin::CursorConfinement.
// Included by windows.h; RECT and BOOL are declared there.

#include <mutex>

namespace LumoWin {

struct CursorClipRecord
{
    std::mutex mutex;
    bool confined = false;
    RECT rect{};
};

// One record for the whole process: with default visibility the dynamic linker
// merges the inline function's static across the program and its libraries.
__attribute__((visibility("default"))) inline CursorClipRecord &ProcessCursorClip()
{
    static CursorClipRecord record;
    return record;
}

// True while the cursor is confined; the rectangle it is confined to.
inline bool CursorConfinement(RECT *rect)
{
    CursorClipRecord &record = ProcessCursorClip();
    std::lock_guard<std::mutex> lock(record.mutex);
    if (rect)
        *rect = record.rect;
    return record.confined;
}

} // namespace LumoWin

// Confines the cursor to `rect`, or lifts the confinement when it is null.
inline BOOL ClipCursor(const RECT *rect)
{
    LumoWin::CursorClipRecord &record = LumoWin::ProcessCursorClip();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.confined = rect != nullptr;
    record.rect = rect ? *rect : RECT{};
    return TRUE;
}
