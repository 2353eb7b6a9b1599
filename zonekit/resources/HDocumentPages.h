#pragma once

#include "ZonekitGlobal.h"

#include <QStringList>

namespace Lumo {

class IHResourceFileDetailData;

// What a document's record names after a conversion made its pages, whoever
// asked for it (the library or the document's area): a conversion replaces the
// pages of the one before on disk, so the record names none of those.
class ZONEKIT_EXPORT HDocumentPages
{
public:
    // The pages, first page first, as the record's files; the first as its
    // file and as its thumbnail, the library row's picture.
    static void Take(IHResourceFileDetailData &detail, const QStringList &pages);
};

} // namespace Lumo
