/*
 * Registers the weather settings and completes the defaults that the header's initialisers leave
 * open.
 */
#include "HWeatherResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HWeatherResourceFileDetailData>("HWeatherResourceFileDetailData");

} // namespace

HWeatherResourceFileDetailData::HWeatherResourceFileDetailData()
{
    // Done in the body because QFont has no constructor taking a size alone; this keeps the
    // default family. Copying does not run this body, so a copy keeps its source's size.
    selectedFont.setPointSize(30);
}

HWeatherResourceFileDetailData::HWeatherResourceFileDetailData(const HWeatherResourceFileDetailData &other) = default;
HWeatherResourceFileDetailData::HWeatherResourceFileDetailData(HWeatherResourceFileDetailData &&other) = default;
HWeatherResourceFileDetailData::~HWeatherResourceFileDetailData() = default;
HWeatherResourceFileDetailData &HWeatherResourceFileDetailData::operator=(const HWeatherResourceFileDetailData &other) = default;
HWeatherResourceFileDetailData &HWeatherResourceFileDetailData::operator=(HWeatherResourceFileDetailData &&other) = default;

HWeatherResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
