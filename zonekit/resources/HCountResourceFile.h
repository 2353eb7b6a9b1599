#pragma once

#include "IHResourceFile.h"
#include "HCountResourceFileDetailData.h"

namespace Lumo {

// The resource file of the count kind; "data" in the file holds its HCountResourceFileDetailData.
class ZONEKIT_EXPORT HCountResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HCountResourceFileDetailData data MEMBER data)

public:
    HCountResourceFile();
    HCountResourceFile(const HCountResourceFile &other);
    HCountResourceFile(HCountResourceFile &&other);
    ~HCountResourceFile() override;
    HCountResourceFile &operator=(const HCountResourceFile &other);
    HCountResourceFile &operator=(HCountResourceFile &&other);

    HCountResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo
