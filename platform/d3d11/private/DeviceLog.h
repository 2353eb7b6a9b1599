#pragma once

#include "HLogger.h"
#include "windows.h"

namespace D3D11Soft {

// Logs why a call failed, once, where the failure is decided, and gives back
// the result so that the caller can return it.
template<typename... Args>
HRESULT LogFailure(HRESULT result, fmt::format_string<Args...> format, Args &&...args)
{
    const std::string what = fmt::format(format, std::forward<Args>(args)...);
    HLogger::Instance()->log(HLogLevel::Error, "{} (0x{:X})", what, static_cast<std::uint32_t>(result));
    return result;
}

} // namespace D3D11Soft
