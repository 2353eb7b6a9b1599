#pragma once

#include <windows.h>

// The input desktop of Windows stands for the X display here: it opens when the
// display does (its handle is the connection), and a thread attaches to it
// when it is open. A display that does not open is logged once per call.
using HDESK = struct HDESK__ *;
using ACCESS_MASK = DWORD;
#define GENERIC_ALL 0x10000000u

HDESK OpenInputDesktop(DWORD flags, BOOL inherit, ACCESS_MASK desiredAccess);
BOOL SetThreadDesktop(HDESK desktop);
BOOL CloseDesktop(HDESK desktop);

// Attaches the calling thread to the input desktop, as a capture thread does
// first; false when the desktop cannot be opened or attached.
bool AttachToInputDesktop();
