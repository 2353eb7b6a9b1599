#pragma once

#include "HLogger.h"

#include <utility>

namespace Lumo {

// Logs through the logger of the module that links the link, when it has one.
template <typename... Args>
void LinkLog(HLogLevel level, fmt::format_string<Args...> format, Args &&...args)
{
    if (HLogger *logger = HLogger::Existing())
        logger->log(level, format, std::forward<Args>(args)...);
}

} // namespace Lumo
