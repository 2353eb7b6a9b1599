/*
 * Stores the type code that a derived command passes up.
 */
#include "HBaseCmdType.h"

namespace Lumo {

HBaseCmdType::HBaseCmdType(int type)
    : type(type)
{
}

} // namespace Lumo
