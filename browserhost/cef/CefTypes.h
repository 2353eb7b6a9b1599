/*
 * Defines the values that pass between the embedder and the browser layer: enumerations with fixed
 * numbers, and plain structs whose members all start at a default. CefString is QString itself, so
 * text crosses the layer without conversion. Flags travel as 32-bit masks in the modifiers of
 * mouse and key events, and the settings structs are filled before the call that takes them.
 */
#pragma once

// The plain values, settings and codes of the browser layer.

#include <windows.h>

#include <QString>

#include <cstdint>
#include <vector>

using CefString = QString;

// cef_currently_on can answer true for TID_UI alone; for the other ids it returns false on every
// thread.
enum cef_thread_id_t { TID_UI = 0, TID_FILE_BACKGROUND = 1, TID_IO = 7, TID_RENDERER = 8 };

enum cef_window_open_disposition_t {
    WOD_UNKNOWN = 0,
    WOD_CURRENT_TAB = 1,
    WOD_SINGLETON_TAB = 2,
    WOD_NEW_FOREGROUND_TAB = 3,
    WOD_NEW_BACKGROUND_TAB = 4,
    WOD_NEW_POPUP = 5,
    WOD_NEW_WINDOW = 6,
    WOD_SAVE_TO_DISK = 7,
    WOD_OFF_THE_RECORD = 8,
    WOD_IGNORE_ACTION = 9,
};

enum cef_mouse_button_type_t { MBT_LEFT = 0, MBT_MIDDLE = 1, MBT_RIGHT = 2 };

// Single bits to be combined with OR in a modifiers field: Shift with the left button held is 2 |
// 16 = 18.
enum cef_event_flags_t : std::uint32_t {
    EVENTFLAG_NONE = 0,
    EVENTFLAG_CAPS_LOCK_ON = 1 << 0,
    EVENTFLAG_SHIFT_DOWN = 1 << 1,
    EVENTFLAG_CONTROL_DOWN = 1 << 2,
    EVENTFLAG_ALT_DOWN = 1 << 3,
    EVENTFLAG_LEFT_MOUSE_BUTTON = 1 << 4,
    EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1 << 5,
    EVENTFLAG_RIGHT_MOUSE_BUTTON = 1 << 6,
    EVENTFLAG_IS_KEY_PAD = 1 << 9,
};

enum cef_key_event_type_t { KEYEVENT_RAWKEYDOWN = 0, KEYEVENT_KEYDOWN = 1, KEYEVENT_KEYUP = 2, KEYEVENT_CHAR = 3 };

enum cef_paint_element_type_t { PET_VIEW = 0, PET_POPUP = 1 };

// What started a navigation: a source and its qualifier flags.
enum cef_transition_type_t : std::uint32_t {
    TT_LINK = 0,
    TT_EXPLICIT = 1,
    TT_FORM_SUBMIT = 7,
    TT_RELOAD = 8,
    // Mask with this before comparing sources: 0x01000008 & 0xFF is 8, TT_RELOAD with the
    // forward/back flag removed. TT_LINK is 0, so it can only be found by comparing, not by
    // testing a bit.
    TT_SOURCE_MASK = 0xFF,
    TT_FORWARD_BACK_FLAG = 0x01000000,
};

enum cef_log_severity_t { LOGSEVERITY_DEFAULT = 0, LOGSEVERITY_DISABLE = 99 };

// The network error codes the browser client treats on their own.
enum cef_errorcode_t { ERR_NONE = 0, ERR_ABORTED = -3, ERR_UNKNOWN_URL_SCHEME = -302 };

struct CefRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Takes a size, not a right and bottom edge: Set(10, 20, 100, 50) covers x from 10 to 109 and
    // y from 20 to 69.
    void Set(int left, int top, int w, int h)
    {
        x = left;
        y = top;
        width = w;
        height = h;
    }
};
using RectList = std::vector<CefRect>;

struct CefRange {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

struct CefMouseEvent {
    int x = 0;
    int y = 0;
    std::uint32_t modifiers = EVENTFLAG_NONE;
};

struct CefKeyEvent {
    cef_key_event_type_t type = KEYEVENT_RAWKEYDOWN;
    std::uint32_t modifiers = EVENTFLAG_NONE;
    int windows_key_code = 0;
    int native_key_code = 0;
    int is_system_key = 0;
    // One UTF-16 unit; a character above U+FFFF needs two of them and does not fit in a single
    // event.
    char16_t character = 0;
    char16_t unmodified_character = 0;
    int focus_on_editable_field = 0;
};

struct CefWindowInfo {
    HWND parent_window = nullptr;
    int windowless_rendering_enabled = 0;
    int shared_texture_enabled = 0;
    int external_begin_frame_enabled = 0;
};

struct CefPopupFeatures {
};

struct CefBrowserSettings {
};

struct CefRequestContextSettings {
    // When set, the context's profile is stored here with its cache in the "Cache" subfolder; when
    // empty, the profile gets no storage name or path.
    CefString cache_path;
};

struct CefSettings {
    // Any value other than 0 makes CefInitialize pass "--no-sandbox".
    int no_sandbox = 0;
    int multi_threaded_message_loop = 0;
    int windowless_rendering_enabled = 0;
    cef_log_severity_t log_severity = LOGSEVERITY_DEFAULT;
    CefString cache_path;
    // Passed on as "--lang", so "de" gives "--lang=de"; when empty, no language flag is added.
    CefString locale;
    CefString browser_subprocess_path;
};

struct CefMainArgs {
    void *instance = nullptr;
};
