/*
 * Points a detail record at its page files.
 */
#include "HDocumentPages.h"

#include "IHResourceFileDetailData.h"

namespace Lumo {

void HDocumentPages::Take(IHResourceFileDetailData &detail, const QStringList &pages)
{
    detail.files = pages;
    // value(0) yields an empty string when there are no pages, so an empty list clears file and
    // thumbnail.
    detail.file = pages.value(0);
    detail.thumbnail = detail.file;
}

} // namespace Lumo
