/*
 * Writes one error line per failed device call, naming the source place without its directories.
 */
#include "HDeviceCallLog.h"

#include "HLogger.h"

#include <cstring>

namespace Lumo {

void LogDeviceCallFailed(const char *call, HRESULT result, const char *file, const char *function, int line)
{
    // Without a slash, `file` is logged whole.
    const char *slash = std::strrchr(file, '/');
    HLogger::Instance()->log(HLogLevel::Error, "{} failed({}); [{}:{}:{}]", call, result,
                             slash ? slash + 1 : file, function, line);
}

} // namespace Lumo
