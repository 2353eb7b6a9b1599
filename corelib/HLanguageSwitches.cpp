/*
 * Keeps one atomic counter, so threads may read it while another raises it.
 */
#include "HLanguageSwitches.h"

#include <atomic>

namespace Lumo {

namespace {

std::atomic<int> switches{0};

} // namespace

int HLanguageSwitches::Count()
{
    return switches.load();
}

void HLanguageSwitches::Note()
{
    ++switches;
}

} // namespace Lumo
