#include "UnboundPort.h"

namespace UnboundPort {

QString DeviceName()
{
    return QStringLiteral("Cancel the binding");
}

bool IsUnbound(const QString &deviceName)
{
    // Earlier versions wrote the text of the interface language.
    return deviceName == DeviceName() || deviceName == QString::fromUtf8("取消绑定");
}

} // namespace UnboundPort
