/*
 * Builds the language command, either empty or already holding its code.
 */
#include "HLanguageSet.h"

namespace Lumo {

HLanguageSet::HLanguageSet()
    : HBaseCmdType(LanguageSet)
{
}

HLanguageSet::HLanguageSet(const QString &language)
    : HBaseCmdType(LanguageSet)
    , language(language)
{
}

} // namespace Lumo
