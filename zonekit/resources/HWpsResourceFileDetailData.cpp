/*
 * Registers the office detail type during static initialisation and defines its copying and its
 * conversion to QVariant.
 */
#include "HWpsResourceFileDetailData.h"

namespace Lumo {

namespace {

// Only the call in the initialiser matters; the constant is not read again, hence maybe_unused.
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HWpsResourceFileDetailData>("HWpsResourceFileDetailData");

} // namespace

HWpsResourceFileDetailData::HWpsResourceFileDetailData() = default;
HWpsResourceFileDetailData::HWpsResourceFileDetailData(const HWpsResourceFileDetailData &other) = default;
HWpsResourceFileDetailData::HWpsResourceFileDetailData(HWpsResourceFileDetailData &&other) = default;
HWpsResourceFileDetailData::~HWpsResourceFileDetailData() = default;
HWpsResourceFileDetailData &HWpsResourceFileDetailData::operator=(const HWpsResourceFileDetailData &other) = default;
HWpsResourceFileDetailData &HWpsResourceFileDetailData::operator=(HWpsResourceFileDetailData &&other) = default;

HWpsResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
