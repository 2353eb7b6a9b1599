/*
 * Adds a default constructor and no data to Lumo::HResourceTag.
 */
#include "HResourceTagInfo.h"

HResourceTagInfo::HResourceTagInfo() = default;
