/*
 * Fixes the unit's kind at 4 and keeps the parent screen's id in the record's ownerId, so both
 * travel with the record.
 */
#include "HSimulativeSubScreenUnit.h"

namespace Lumo {

namespace {

constexpr int kSubScreenKind = 4;

} // namespace

HSimulativeSubScreenUnit::HSimulativeSubScreenUnit(int id, const char *name)
    : HSimulativeLayoutUnit(id, name, kSubScreenKind, Carried::Layout)
{
}

int HSimulativeSubScreenUnit::GetParentScreenId() const { return Record().ownerId; }
void HSimulativeSubScreenUnit::SetParentScreenId(int id) { Record().ownerId = id; }

} // namespace Lumo
