#pragma once

#include "IHResourceFile.h"
#include "HAnalogClockResourceFileDetailData.h"

namespace Lumo {

// The resource file of the analog clock kind; "data" in the file holds its HAnalogClockResourceFileDetailData.
class ZONEKIT_EXPORT HAnalogClockResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HAnalogClockResourceFileDetailData data MEMBER data)

public:
    HAnalogClockResourceFile();
    HAnalogClockResourceFile(const HAnalogClockResourceFile &other);
    HAnalogClockResourceFile(HAnalogClockResourceFile &&other);
    ~HAnalogClockResourceFile() override;
    HAnalogClockResourceFile &operator=(const HAnalogClockResourceFile &other);
    HAnalogClockResourceFile &operator=(HAnalogClockResourceFile &&other);

    HAnalogClockResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo
