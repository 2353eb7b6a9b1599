#pragma once

#include "HPlayingListResourceFileDetailData.h"
#include "IHResourceFile.h"

namespace Lumo {

// The resource file of the playlist kind; "data" in the file holds its
// HPlayingListResourceFileDetailData with the entries.
class ZONEKIT_EXPORT HPlayingListResourceFile : public IHResourceFile
{
    Q_OBJECT
    Q_PROPERTY(HPlayingListResourceFileDetailData data MEMBER data)

public:
    HPlayingListResourceFile();
    HPlayingListResourceFile(const HPlayingListResourceFile &other);
    HPlayingListResourceFile(HPlayingListResourceFile &&other);
    ~HPlayingListResourceFile() override;
    HPlayingListResourceFile &operator=(const HPlayingListResourceFile &other);
    HPlayingListResourceFile &operator=(HPlayingListResourceFile &&other);
    operator QVariant() const override;

    HPlayingListResourceFileDetailData data;

protected:
    IHResourceFileDetailData *Data() override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HPlayingListResourceFile)
