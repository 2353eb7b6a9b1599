#pragma once

#include "IHResourceFile.h"
#include "HTextResourceFileDetailData.h"

namespace Lumo {

// The resource file of the text kind; "data" in the file holds its HTextResourceFileDetailData.
class ZONEKIT_EXPORT HTextResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HTextResourceFileDetailData data MEMBER data)

public:
    HTextResourceFile();
    HTextResourceFile(const HTextResourceFile &other);
    HTextResourceFile(HTextResourceFile &&other);
    ~HTextResourceFile() override;
    HTextResourceFile &operator=(const HTextResourceFile &other);
    HTextResourceFile &operator=(HTextResourceFile &&other);
    operator QVariant() const override;

    HTextResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HTextResourceFile)
