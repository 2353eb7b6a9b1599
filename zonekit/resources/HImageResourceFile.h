#pragma once

#include "IHResourceFile.h"
#include "HImageResourceFileDetailData.h"

namespace Lumo {

// The resource file of the image kind; "data" in the file holds its HImageResourceFileDetailData.
class ZONEKIT_EXPORT HImageResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HImageResourceFileDetailData data MEMBER data)

public:
    HImageResourceFile();
    HImageResourceFile(const HImageResourceFile &other);
    HImageResourceFile(HImageResourceFile &&other);
    ~HImageResourceFile() override;
    HImageResourceFile &operator=(const HImageResourceFile &other);
    HImageResourceFile &operator=(HImageResourceFile &&other);
    operator QVariant() const override;

    HImageResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HImageResourceFile)
