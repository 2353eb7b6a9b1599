/*
 * Registers the text record by class name and exposes its own details to code that knows only the
 * base class.
 */
#include "HTextResourceFile.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HTextResourceFile>("HTextResourceFile");

} // namespace

HTextResourceFile::HTextResourceFile() = default;
HTextResourceFile::HTextResourceFile(const HTextResourceFile &other) = default;
HTextResourceFile::HTextResourceFile(HTextResourceFile &&other) = default;
HTextResourceFile::~HTextResourceFile() = default;
HTextResourceFile &HTextResourceFile::operator=(const HTextResourceFile &other) = default;
HTextResourceFile &HTextResourceFile::operator=(HTextResourceFile &&other) = default;

// The variant holds a copy, so later changes to this record do not reach it.
HTextResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

// Ownership stays with the record; callers must not delete the result.
IHResourceFileDetailData *HTextResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
