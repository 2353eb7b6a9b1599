#pragma once

#include "CefBase.h"

// The application's say in the browser process; every default does nothing.
class CefBrowserProcessHandler : public virtual CefBaseRefCounted
{
};
