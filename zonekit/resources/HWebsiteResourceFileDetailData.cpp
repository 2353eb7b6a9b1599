/*
 * Registers the website detail type during static initialisation and lets a detail be handed on as
 * a QVariant of its full type.
 */
#include "HWebsiteResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HWebsiteResourceFileDetailData>("HWebsiteResourceFileDetailData");

} // namespace

HWebsiteResourceFileDetailData::HWebsiteResourceFileDetailData() = default;
HWebsiteResourceFileDetailData::HWebsiteResourceFileDetailData(const HWebsiteResourceFileDetailData &other) = default;
HWebsiteResourceFileDetailData::HWebsiteResourceFileDetailData(HWebsiteResourceFileDetailData &&other) = default;
HWebsiteResourceFileDetailData::~HWebsiteResourceFileDetailData() = default;
HWebsiteResourceFileDetailData &HWebsiteResourceFileDetailData::operator=(const HWebsiteResourceFileDetailData &other) = default;
HWebsiteResourceFileDetailData &HWebsiteResourceFileDetailData::operator=(HWebsiteResourceFileDetailData &&other) = default;

HWebsiteResourceFileDetailData::operator QVariant() const
{
    // fromValue takes the static type of *this, so this class needs its own override; the
    // inherited operator would yield only the shared base part.
    return QVariant::fromValue(*this);
}

} // namespace Lumo
