#pragma once

#include "IHResourceFile.h"
#include "HVideoResourceFileDetailData.h"

namespace Lumo {

// The resource file of the video kind; "data" in the file holds its HVideoResourceFileDetailData.
class ZONEKIT_EXPORT HVideoResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HVideoResourceFileDetailData data MEMBER data)

public:
    HVideoResourceFile();
    HVideoResourceFile(const HVideoResourceFile &other);
    HVideoResourceFile(HVideoResourceFile &&other);
    ~HVideoResourceFile() override;
    HVideoResourceFile &operator=(const HVideoResourceFile &other);
    HVideoResourceFile &operator=(HVideoResourceFile &&other);

    HVideoResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo
