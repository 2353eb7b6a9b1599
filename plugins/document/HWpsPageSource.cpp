/*
 * Passes the page loop's requests on to Corelib: HTools starts a conversion and tells whether it
 * ended, HDocumentConverter lists the pages. The methods are virtual, so another source can take
 * their place.
 */
#include "HWpsPageSource.h"

#include <HTools.h>

namespace Lumo {

HWpsPageSource::~HWpsPageSource() = default;

int HWpsPageSource::Convert(const QString &source, const QString &folder, const QString &resourceId, QSize size,
                            int previousTaskId)
{
    return HTools::parseFileTask(nullptr, source, folder, resourceId, size, previousTaskId);
}

bool HWpsPageSource::Ended(int taskId)
{
    return HTools::ConversionEnded(taskId);
}

HDocumentConverter::PageList HWpsPageSource::Pages(const QString &resourceId)
{
    return HDocumentConverter::Instance()->PagesOf(resourceId);
}

} // namespace Lumo
