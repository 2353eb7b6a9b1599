#pragma once

#include "IHResourceFile.h"
#include "HWeatherResourceFileDetailData.h"

namespace Lumo {

// The resource file of the weather kind; "data" in the file holds its HWeatherResourceFileDetailData.
class ZONEKIT_EXPORT HWeatherResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HWeatherResourceFileDetailData data MEMBER data)

public:
    HWeatherResourceFile();
    HWeatherResourceFile(const HWeatherResourceFile &other);
    HWeatherResourceFile(HWeatherResourceFile &&other);
    ~HWeatherResourceFile() override;
    HWeatherResourceFile &operator=(const HWeatherResourceFile &other);
    HWeatherResourceFile &operator=(HWeatherResourceFile &&other);
    operator QVariant() const override;

    HWeatherResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HWeatherResourceFile)
