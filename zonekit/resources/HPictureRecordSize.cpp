/*
 * Settles which way round a picture's recorded size belongs by comparing it with the file.
 */
#include "HPictureRecordSize.h"

#include "IHResourceFile.h"

#include "HPictureFile.h"
#include "area/HPicturePlayer.h"

namespace Lumo {

QSize HPictureRecordSize::Of(IHResourceFile &record)
{
    const IHResourceFileDetailData &detail = *record.Data();
    const QSize recorded(detail.resolutionWidth, detail.resolutionHeight);
    // Equal sides look the same turned, so the file is not read for them; this covers 0 x 0 too.
    if (record.pluginType != QLatin1String("image") || recorded.width() == recorded.height())
        return recorded;
    const QSize shown = HPictureFile::ShownSize(HPicturePlayer::PathOf(detail.file));
    // Recorded 4000 x 3000 and shown 3000 x 4000 gives 3000 x 4000. Any other difference keeps the
    // recorded size.
    return shown == recorded.transposed() ? shown : recorded;
}

void HPictureRecordSize::Correct(IHResourceFile &record)
{
    // Worked out before the loop, because Of reads the fields the loop overwrites.
    const QSize size = Of(record);
    for (IHResourceFileDetailData *detail : {record.Data(), &record.data}) {
        detail->resolutionWidth = size.width();
        detail->resolutionHeight = size.height();
    }
}

} // namespace Lumo
