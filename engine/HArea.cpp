/*
 * Registers the area record by name during static initialisation and copies it field by field, so
 * that it can be held in lists and in a QVariant.
 */
#include "HArea.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HArea>("Lumo::HArea");

} // namespace

HArea::HArea() = default;

HArea::HArea(const HArea &other)
    : HQObjectBase(other)
{
    *this = other;
}

// The copy constructor also goes through this operator, so a new field must be added to this list
// or copies lose it.
HArea &HArea::operator=(const HArea &other)
{
    HQObjectBase::operator=(other);
    relateUuid = other.relateUuid;
    uniqUuid = other.uniqUuid;
    aliasName = other.aliasName;
    lmprFile = other.lmprFile;
    vertex = other.vertex;
    jsonData = other.jsonData;
    areaAttribute = other.areaAttribute;
    disableStretch = other.disableStretch;
    alignment = other.alignment;
    scaleVertices = other.scaleVertices;
    dazzle = other.dazzle;
    return *this;
}

HArea::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
