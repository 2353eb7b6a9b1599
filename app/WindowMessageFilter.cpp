/*
 * Answers false for every message and uses neither parameter.
 */
#include "WindowMessageFilter.h"

bool AllowWindowMessage(unsigned, bool)
{
    return false;
}
