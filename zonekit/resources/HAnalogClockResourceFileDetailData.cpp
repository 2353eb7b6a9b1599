#include "HAnalogClockResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HAnalogClockResourceFileDetailData>("HAnalogClockResourceFileDetailData");

} // namespace

HAnalogClockResourceFileDetailData::HAnalogClockResourceFileDetailData() = default;
HAnalogClockResourceFileDetailData::HAnalogClockResourceFileDetailData(const HAnalogClockResourceFileDetailData &other) = default;
HAnalogClockResourceFileDetailData::HAnalogClockResourceFileDetailData(HAnalogClockResourceFileDetailData &&other) = default;
HAnalogClockResourceFileDetailData::~HAnalogClockResourceFileDetailData() = default;
HAnalogClockResourceFileDetailData &HAnalogClockResourceFileDetailData::operator=(const HAnalogClockResourceFileDetailData &other) = default;
HAnalogClockResourceFileDetailData &HAnalogClockResourceFileDetailData::operator=(HAnalogClockResourceFileDetailData &&other) = default;

HAnalogClockResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
