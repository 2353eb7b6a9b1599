/*
 * Registers the video settings by class name and supports copying them and wrapping them in a
 * QVariant.
 */
#include "HVideoResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HVideoResourceFileDetailData>("HVideoResourceFileDetailData");

} // namespace

HVideoResourceFileDetailData::HVideoResourceFileDetailData() = default;
// Memberwise, so sessionFlag is carried along although it has no property.
HVideoResourceFileDetailData::HVideoResourceFileDetailData(const HVideoResourceFileDetailData &other) = default;
HVideoResourceFileDetailData::HVideoResourceFileDetailData(HVideoResourceFileDetailData &&other) = default;
HVideoResourceFileDetailData::~HVideoResourceFileDetailData() = default;
HVideoResourceFileDetailData &HVideoResourceFileDetailData::operator=(const HVideoResourceFileDetailData &other) = default;
HVideoResourceFileDetailData &HVideoResourceFileDetailData::operator=(HVideoResourceFileDetailData &&other) = default;

// Goes through the copy constructor, so the variant carries sessionFlag and the sub-kind as well.
HVideoResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
