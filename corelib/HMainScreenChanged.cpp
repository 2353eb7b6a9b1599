#include "HMainScreenChanged.h"

namespace Lumo {

HMainScreenChanged::HMainScreenChanged()
    : HBaseCmdType(MainScreenChanged)
{
}

} // namespace Lumo
