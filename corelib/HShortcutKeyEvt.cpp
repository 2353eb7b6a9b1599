/*
 * Both constructors give the base the type ShortcutKeyEvt; one also stores the key.
 */
#include "HShortcutKeyEvt.h"

namespace Lumo {

HShortcutKeyEvt::HShortcutKeyEvt()
    : HBaseCmdType(ShortcutKeyEvt)
{
}

HShortcutKeyEvt::HShortcutKeyEvt(const QString &key)
    : HBaseCmdType(ShortcutKeyEvt)
    , key(key)
{
}

} // namespace Lumo
