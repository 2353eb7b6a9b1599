#pragma once

#include <QString>

namespace Lumo {

class HWebsiteResourceFile;

// Where the website kind keeps its files. Every path the plug-in writes, or
// lets a browser host write, is made here from a resource's id and the kind's
// folders; none is taken from a resource file or from a host's message.
class HWebsiteFiles
{
public:
    static QString ResourceDir();
    static QString ThumbnailDir();
    // The browser hosts keep one cookie folder per site in it.
    static QString CookieDir();

    // Whether the id can name the resource's files: letters, digits, "-",
    // "_", "{" and "}" only, so that it cannot lead out of the folders.
    static bool UsableId(const QString &id);
    static QString LmprPath(const QString &id);
    static QString ThumbnailPath(const QString &id);
    static QString FaviconPath(const QString &id);
    // Sets the record's thumbnail and favicon paths from its id; false, with
    // both emptied, when the id cannot name a file.
    static bool DeriveImagePaths(HWebsiteResourceFile &record);
};

} // namespace Lumo
