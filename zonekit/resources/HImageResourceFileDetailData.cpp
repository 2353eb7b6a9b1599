/*
 * Registers the image settings by class name and wraps them in a QVariant when asked.
 */
#include "HImageResourceFileDetailData.h"

namespace Lumo {

namespace {

// The unnamed namespace keeps this constant local, so other sources can use the same name.
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HImageResourceFileDetailData>("HImageResourceFileDetailData");

} // namespace

HImageResourceFileDetailData::HImageResourceFileDetailData() = default;
// Defaulted copies take in the private m_pluginSubType too, and a field added later is copied
// without a change here.
HImageResourceFileDetailData::HImageResourceFileDetailData(const HImageResourceFileDetailData &other) = default;
HImageResourceFileDetailData::HImageResourceFileDetailData(HImageResourceFileDetailData &&other) = default;
HImageResourceFileDetailData::~HImageResourceFileDetailData() = default;
HImageResourceFileDetailData &HImageResourceFileDetailData::operator=(const HImageResourceFileDetailData &other) = default;
HImageResourceFileDetailData &HImageResourceFileDetailData::operator=(HImageResourceFileDetailData &&other) = default;

HImageResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
