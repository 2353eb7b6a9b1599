/*
 * Supplies the record for office documents; unlike the website record, its constructor assigns no
 * plug-in or resource type, so the base defaults remain.
 */
#include "HWpsResourceFile.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HWpsResourceFile>("HWpsResourceFile");

} // namespace

HWpsResourceFile::HWpsResourceFile() = default;
HWpsResourceFile::HWpsResourceFile(const HWpsResourceFile &other) = default;
HWpsResourceFile::HWpsResourceFile(HWpsResourceFile &&other) = default;
HWpsResourceFile::~HWpsResourceFile() = default;
HWpsResourceFile &HWpsResourceFile::operator=(const HWpsResourceFile &other) = default;
HWpsResourceFile &HWpsResourceFile::operator=(HWpsResourceFile &&other) = default;

HWpsResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

IHResourceFileDetailData *HWpsResourceFile::Data()
{
    // The address of the derived member, not of the base one it hides, so callers reach the office
    // settings too.
    return &data;
}

} // namespace Lumo
