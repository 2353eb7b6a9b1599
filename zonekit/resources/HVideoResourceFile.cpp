/*
 * Gives base-class code access to the details of a video record.
 */
#include "HVideoResourceFile.h"

namespace Lumo {

HVideoResourceFile::HVideoResourceFile() = default;
HVideoResourceFile::HVideoResourceFile(const HVideoResourceFile &other) = default;
HVideoResourceFile::HVideoResourceFile(HVideoResourceFile &&other) = default;
HVideoResourceFile::~HVideoResourceFile() = default;
HVideoResourceFile &HVideoResourceFile::operator=(const HVideoResourceFile &other) = default;
HVideoResourceFile &HVideoResourceFile::operator=(HVideoResourceFile &&other) = default;

// Overrides the base accessor so that shared code edits the video details, not the base class's
// data member that this one hides.
IHResourceFileDetailData *HVideoResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
