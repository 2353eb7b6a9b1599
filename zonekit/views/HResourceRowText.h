#pragma once

#include "ZonekitGlobal.h"

class QSize;
class QString;
class QTreeWidgetItem;

namespace Lumo {

class IHResourceFile;

// The text columns of a resource tree row that the kinds' rows share.
class ZONEKIT_EXPORT HResourceRowText
{
public:
    // Column 2 "width*height" of the record's resolution, column 3 the record's
    // kind in the current language.
    static void FillSizeAndType(QTreeWidgetItem &item, IHResourceFile &record);
    // Column 2 alone.
    static void FillSize(QTreeWidgetItem &item, IHResourceFile &record);
    // Column 2 "width*height" of a size other than the record's resolution.
    static void ShowSize(QTreeWidgetItem &item, const QSize &size);
    // Column 2 of a document: how far its conversion is while one runs, else,
    // for a document without pages, that it is not converted. False, with the
    // column as it was, for a document with pages and no conversion running.
    static bool ShowConversion(QTreeWidgetItem &item, const QString &resourceId, bool withoutPages);
};

} // namespace Lumo
