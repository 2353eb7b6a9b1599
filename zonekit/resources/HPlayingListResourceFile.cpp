/*
 * Registers the playlist record and gives base-class code access to the playlist's own details,
 * entries included.
 */
#include "HPlayingListResourceFile.h"

namespace Lumo {

namespace {

// The call runs during static initialisation, with no explicit set-up step in this file.
[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HPlayingListResourceFile>("HPlayingListResourceFile");

} // namespace

HPlayingListResourceFile::HPlayingListResourceFile() = default;
HPlayingListResourceFile::HPlayingListResourceFile(const HPlayingListResourceFile &other) = default;
HPlayingListResourceFile::HPlayingListResourceFile(HPlayingListResourceFile &&other) = default;
HPlayingListResourceFile::~HPlayingListResourceFile() = default;
HPlayingListResourceFile &HPlayingListResourceFile::operator=(const HPlayingListResourceFile &other) = default;
HPlayingListResourceFile &HPlayingListResourceFile::operator=(HPlayingListResourceFile &&other) = default;

HPlayingListResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

// Needed because the data member here hides the base class's: code holding an IHResourceFile
// reaches this one only through the virtual call.
IHResourceFileDetailData *HPlayingListResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
