/*
 * Registers the shared detail type during static initialisation and converts a detail to a
 * QVariant.
 */
#include "IHResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<IHResourceFileDetailData>("IHResourceFileDetailData");

} // namespace

IHResourceFileDetailData::IHResourceFileDetailData() = default;
IHResourceFileDetailData::IHResourceFileDetailData(const IHResourceFileDetailData &other) = default;
IHResourceFileDetailData::IHResourceFileDetailData(IHResourceFileDetailData &&other) = default;
IHResourceFileDetailData::~IHResourceFileDetailData() = default;
IHResourceFileDetailData &IHResourceFileDetailData::operator=(const IHResourceFileDetailData &other) = default;
IHResourceFileDetailData &IHResourceFileDetailData::operator=(IHResourceFileDetailData &&other) = default;

IHResourceFileDetailData::operator QVariant() const
{
    // Wraps a copy typed as the base detail, so a kind's detail needs its own override to keep its
    // extra fields.
    return QVariant::fromValue(*this);
}

} // namespace Lumo
