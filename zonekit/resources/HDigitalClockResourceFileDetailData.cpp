#include "HDigitalClockResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HDigitalClockResourceFileDetailData>("HDigitalClockResourceFileDetailData");

} // namespace

HDigitalClockResourceFileDetailData::HDigitalClockResourceFileDetailData() = default;
HDigitalClockResourceFileDetailData::HDigitalClockResourceFileDetailData(const HDigitalClockResourceFileDetailData &other) = default;
HDigitalClockResourceFileDetailData::HDigitalClockResourceFileDetailData(HDigitalClockResourceFileDetailData &&other) = default;
HDigitalClockResourceFileDetailData::~HDigitalClockResourceFileDetailData() = default;
HDigitalClockResourceFileDetailData &HDigitalClockResourceFileDetailData::operator=(const HDigitalClockResourceFileDetailData &other) = default;
HDigitalClockResourceFileDetailData &HDigitalClockResourceFileDetailData::operator=(HDigitalClockResourceFileDetailData &&other) = default;

HDigitalClockResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
