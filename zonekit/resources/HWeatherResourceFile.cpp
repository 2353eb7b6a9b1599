/*
 * Sets up a weather record with its kind filled in, registers the type and exposes its details.
 */
#include "HWeatherResourceFile.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HWeatherResourceFile>("HWeatherResourceFile");

} // namespace

HWeatherResourceFile::HWeatherResourceFile()
{
    // Set first because resourceType is copied from it on the next line. Afterwards the two are
    // separate strings, and changing one does not change the other.
    pluginType = QStringLiteral("weather");
    resourceType = pluginType;
}

HWeatherResourceFile::HWeatherResourceFile(const HWeatherResourceFile &other) = default;
HWeatherResourceFile::HWeatherResourceFile(HWeatherResourceFile &&other) = default;
HWeatherResourceFile::~HWeatherResourceFile() = default;
HWeatherResourceFile &HWeatherResourceFile::operator=(const HWeatherResourceFile &other) = default;
HWeatherResourceFile &HWeatherResourceFile::operator=(HWeatherResourceFile &&other) = default;

HWeatherResourceFile::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

// Points into this record, so the address differs for each copy.
IHResourceFileDetailData *HWeatherResourceFile::Data()
{
    return &data;
}

} // namespace Lumo
