#pragma once

#include "IHResourceFile.h"
#include "HWpsResourceFileDetailData.h"

namespace Lumo {

// The resource file of the office document kind; "data" in the file holds its HWpsResourceFileDetailData.
class ZONEKIT_EXPORT HWpsResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HWpsResourceFileDetailData data MEMBER data)

public:
    HWpsResourceFile();
    HWpsResourceFile(const HWpsResourceFile &other);
    HWpsResourceFile(HWpsResourceFile &&other);
    ~HWpsResourceFile() override;
    HWpsResourceFile &operator=(const HWpsResourceFile &other);
    HWpsResourceFile &operator=(HWpsResourceFile &&other);
    operator QVariant() const override;

    HWpsResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HWpsResourceFile)
