#pragma once

#include <QString>

namespace Lumo {

// The source texts of the four video kinds (the resource's pluginSubType): how a
// new resource stores its source in `url`, and what the player is handed for a
// stored `url`. The kind decides how a text is read, never the text itself: a
// file is a path whatever it looks like, a network source an address of an
// allowed stream protocol, and the desktop and capture-device kinds play only
// the specifications built here.
class HVideoSource
{
public:
    enum Kind { File = 0, NetworkMedia = 1, Desktop = 2, CaptureDevice = 3 };

    // The desktop grab specification a new desktop resource stores.
    static QString DesktopSpecification();
    // "-f dshow -i video=" and the device name in double quotes.
    static QString CaptureDeviceSpecification(const QString &deviceName);
    // The device a capture-device specification built above names; false for any
    // other text.
    static bool CaptureDeviceName(const QString &specification, QString *deviceName);

    // The `url` of a new resource: the built specification of its kind as it
    // stands, any other source in double quotes.
    static QString StoredUrl(int kind, const QString &source);

    // What the player opens for a stored url of the kind: a file as a "file:"
    // URL, an address without its quotes, or the built specification. False,
    // with the reason, when the url is no source of its kind.
    static bool PlayerSource(int kind, const QString &url, QString *playerSource, QString *reason);

    // True for the kinds the player is told may be live: it plays them at the
    // source's pace and opens them again when they end, unless the source has a
    // length and seeks (a file at a network address), which plays as a file.
    static bool IsLive(int kind) { return kind == NetworkMedia || kind == CaptureDevice; }
    // True for the kinds without a media file (network, desktop, capture
    // device): they show an icon for a thumbnail and have no length to repeat.
    static bool PlaysNoFile(int kind) { return kind >= NetworkMedia && kind <= CaptureDevice; }
};

} // namespace Lumo
