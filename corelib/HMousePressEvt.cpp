#include "HMousePressEvt.h"

namespace Lumo {

HMousePressEvt::HMousePressEvt()
    : HBaseCmdType(MousePressEvt)
{
}

} // namespace Lumo
