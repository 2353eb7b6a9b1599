/*
 * Builds a resource record tagged as a website, whose own detail reaches inherited code through
 * Data().
 */
#include "HWebsiteResourceFile.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HWebsiteResourceFile>("HWebsiteResourceFile");

} // namespace

HWebsiteResourceFile::HWebsiteResourceFile()
{
    pluginType = QStringLiteral("website");
    resourceType = pluginType;
}

HWebsiteResourceFile::HWebsiteResourceFile(const HWebsiteResourceFile &other) = default;
HWebsiteResourceFile::HWebsiteResourceFile(HWebsiteResourceFile &&other) = default;
HWebsiteResourceFile::~HWebsiteResourceFile() = default;
HWebsiteResourceFile &HWebsiteResourceFile::operator=(const HWebsiteResourceFile &other) = default;
HWebsiteResourceFile &HWebsiteResourceFile::operator=(HWebsiteResourceFile &&other) = default;

HWebsiteResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

IHResourceFileDetailData *HWebsiteResourceFile::Data()
{
    // This class's data hides the inherited member of the same name, so SyncBaseData sees a
    // different address and copies the shared settings across.
    return &data;
}

} // namespace Lumo
