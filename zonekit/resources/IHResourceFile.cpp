/*
 * Gives each newly made record a fresh id and, on request, brings the embedded base detail in step
 * with the kind's own detail.
 */
#include "IHResourceFile.h"

#include "HStringHelper.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<IHResourceFile>("IHResourceFile");

} // namespace

// Only this constructor draws a new id; the defaulted copies keep the source's.
IHResourceFile::IHResourceFile()
    : id(HStringHelper::CreateUUidString())
{
}

IHResourceFile::IHResourceFile(const IHResourceFile &other) = default;
IHResourceFile::IHResourceFile(IHResourceFile &&other) = default;
IHResourceFile::~IHResourceFile() = default;
IHResourceFile &IHResourceFile::operator=(const IHResourceFile &other) = default;
IHResourceFile &IHResourceFile::operator=(IHResourceFile &&other) = default;

IHResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

void IHResourceFile::SyncBaseData()
{
    IHResourceFileDetailData *effective = Data();
    // A kind record returns another address, and the assignment then takes just the shared
    // settings from its larger detail.
    if (effective != &data)
        data = *effective;
}

IHResourceFileDetailData *IHResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
