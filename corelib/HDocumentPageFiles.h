#pragma once

#include "CorelibGlobal.h"

#include <QString>
#include <QStringList>

namespace Lumo {

// The page images the document conversion made for one resource. A resource
// file is outside input: its page list may name any path, so only files that
// really lie inside the resource's own page folder are ever touched.
class CORELIB_EXPORT HDocumentPageFiles
{
public:
    // HTools::DocumentPagesFolder() + "/" + the resource id.
    static QString PageFolder(const QString &resourceId);
    // The real path of a listed page when it is a file inside the resource's own
    // page folder (after "..", links and other spellings are resolved); empty
    // for anything else, and for an id that is no resource id.
    static QString PageInside(const QString &resourceId, const QString &file);

    // Removes the listed pages of a document resource of the given kind
    // (0 Word, 1 Excel, 2 PPT, 3 PDF; other kinds keep their pages). Spreadsheet
    // and presentation pages are made writable first, and their page folder is
    // removed when that leaves it empty. A listed path whose real location is
    // not inside the page folder (another file, a "..", a link out) is left
    // alone and logged. Gives the number of files removed.
    static int RemovePages(const QString &resourceId, int documentKind, const QStringList &files);
};

} // namespace Lumo
