/*
 * Gives text settings their starting values, registers the type and converts it to a QVariant.
 */
#include "HTextResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HTextResourceFileDetailData>("HTextResourceFileDetailData");

} // namespace

// These three fields are inherited, so they cannot have initialisers in this class's header. They
// are assigned once the base constructor has run, replacing whatever it set.
HTextResourceFileDetailData::HTextResourceFileDetailData()
{
    effects = QStringLiteral("default");
    effectInt = 0;
    moveSpeed = 5;
}

// Copies take the source's values; the defaults above are not applied again.
HTextResourceFileDetailData::HTextResourceFileDetailData(const HTextResourceFileDetailData &other) = default;
HTextResourceFileDetailData::HTextResourceFileDetailData(HTextResourceFileDetailData &&other) = default;
HTextResourceFileDetailData::~HTextResourceFileDetailData() = default;
HTextResourceFileDetailData &HTextResourceFileDetailData::operator=(const HTextResourceFileDetailData &other) = default;
HTextResourceFileDetailData &HTextResourceFileDetailData::operator=(HTextResourceFileDetailData &&other) = default;

HTextResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
