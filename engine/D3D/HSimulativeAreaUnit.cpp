#include "HSimulativeAreaUnit.h"

namespace Lumo {

namespace {

constexpr int kAreaKind = 3;

} // namespace

HSimulativeAreaUnit::HSimulativeAreaUnit(int id, const char *name)
    : HSimulativeUnit(id, name, kAreaKind, Carried::NameOnly)
{
}

} // namespace Lumo
