#pragma once

#include "IHResourceFile.h"
#include "HWebsiteResourceFileDetailData.h"

namespace Lumo {

// The resource file of the website kind; "data" in the file holds its HWebsiteResourceFileDetailData.
class ZONEKIT_EXPORT HWebsiteResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HWebsiteResourceFileDetailData data MEMBER data)

public:
    HWebsiteResourceFile();
    HWebsiteResourceFile(const HWebsiteResourceFile &other);
    HWebsiteResourceFile(HWebsiteResourceFile &&other);
    ~HWebsiteResourceFile() override;
    HWebsiteResourceFile &operator=(const HWebsiteResourceFile &other);
    HWebsiteResourceFile &operator=(HWebsiteResourceFile &&other);
    operator QVariant() const override;

    HWebsiteResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HWebsiteResourceFile)
