#pragma once

#include "IHResourceFile.h"
#include "HDigitalClockResourceFileDetailData.h"

namespace Lumo {

// The resource file of the digital clock kind; "data" in the file holds its HDigitalClockResourceFileDetailData.
class ZONEKIT_EXPORT HDigitalClockResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HDigitalClockResourceFileDetailData data MEMBER data)

public:
    HDigitalClockResourceFile();
    HDigitalClockResourceFile(const HDigitalClockResourceFile &other);
    HDigitalClockResourceFile(HDigitalClockResourceFile &&other);
    ~HDigitalClockResourceFile() override;
    HDigitalClockResourceFile &operator=(const HDigitalClockResourceFile &other);
    HDigitalClockResourceFile &operator=(HDigitalClockResourceFile &&other);

    HDigitalClockResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo
