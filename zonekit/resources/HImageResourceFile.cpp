/*
 * Makes the image record known by its class name and lets base-class code reach the image's own
 * details.
 */
#include "HImageResourceFile.h"

namespace Lumo {

namespace {

// Initialised for the effect of the call; nothing reads the constant.
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HImageResourceFile>("HImageResourceFile");

} // namespace

HImageResourceFile::HImageResourceFile() = default;
HImageResourceFile::HImageResourceFile(const HImageResourceFile &other) = default;
HImageResourceFile::HImageResourceFile(HImageResourceFile &&other) = default;
HImageResourceFile::~HImageResourceFile() = default;
HImageResourceFile &HImageResourceFile::operator=(const HImageResourceFile &other) = default;
HImageResourceFile &HImageResourceFile::operator=(HImageResourceFile &&other) = default;

HImageResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

// Returns the address of the member itself, so changes made through it change this record, and it
// is valid only while the record lives.
IHResourceFileDetailData *HImageResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
