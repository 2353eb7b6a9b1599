#pragma once

#include <windows.h>

namespace Lumo {

// Logs a failed device call at error level as "<call> failed(<hr>); [<file>:<function>:<line>]",
// the form the log readers expect of every area unit's device failures.
void LogDeviceCallFailed(const char *call, HRESULT result, const char *file, const char *function, int line);

} // namespace Lumo

#define LUMO_LOG_DEVICE_CALL_FAILED(call, result) \
    ::Lumo::LogDeviceCallFailed(call, result, __FILE__, __func__, __LINE__)
