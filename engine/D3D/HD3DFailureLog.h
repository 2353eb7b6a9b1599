#pragma once

#include "HLogger.h"

#include <cstring>

namespace Lumo {

// The file name of a source path, for the "[file:function:line]" tail of a failure line.
inline const char *SourceFileName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace Lumo

// Logs a failed call with a format that ends in "[{}:{}:{}]": the result first,
// then the source position of the call site.
#define LUMO_LOG_FAILED(level, format, result)                                                      \
    HLogger::Instance()->log(level, format, result, ::Lumo::SourceFileName(__FILE__), __func__, __LINE__)
