/*
 * Maps the input-desktop calls onto an xcb connection, which serves as the handle from opening to
 * closing.
 */
#include "InputDesktop.h"

#include "HLogger.h"

#include <xcb/xcb.h>

#include <cstdlib>

HDESK OpenInputDesktop(DWORD, BOOL, ACCESS_MASK)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error must be queried, and the
    // failed connection still needs xcb_disconnect.
    if (!xcb_connection_has_error(connection))
        return reinterpret_cast<HDESK>(connection);
    xcb_disconnect(connection);
    const char *display = std::getenv("DISPLAY");
    HLogger::Instance()->log(HLogLevel::Error, "Desktop capture: the X display \"{}\" cannot be opened",
                             display ? display : "");
    return nullptr;
}

BOOL SetThreadDesktop(HDESK desktop)
{
    return desktop ? TRUE : FALSE;
}

BOOL CloseDesktop(HDESK desktop)
{
    if (!desktop)
        return FALSE;
    xcb_disconnect(reinterpret_cast<xcb_connection_t *>(desktop));
    return TRUE;
}

bool AttachToInputDesktop()
{
    HDESK desktop = OpenInputDesktop(0, FALSE, GENERIC_ALL);
    if (!desktop)
        return false;
    const bool attached = SetThreadDesktop(desktop);
    // The connection only proves that the display opens; it is closed on either result.
    CloseDesktop(desktop);
    return attached;
}
