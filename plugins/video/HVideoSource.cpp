/*
 * Builds the source texts and reads them back by kind. StoredUrl and PlayerSource both rely on
 * CaptureDeviceName to recognise what CaptureDeviceSpecification built, so prefix, quoting and
 * pattern have to change together.
 */
#include "HVideoSource.h"

#include "HMediaAddress.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace Lumo {

namespace {

const QString kCaptureDevicePrefix = QStringLiteral("-f dshow -i video=");

} // namespace

QString HVideoSource::DesktopSpecification()
{
    return QStringLiteral("-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto");
}

// The name must hold no double quote, or CaptureDeviceName will not recognise the result.
QString HVideoSource::CaptureDeviceSpecification(const QString &deviceName)
{
    return kCaptureDevicePrefix + '"' + deviceName + '"';
}

bool HVideoSource::CaptureDeviceName(const QString &specification, QString *deviceName)
{
    // For -f dshow -i video="Cam" the group captures Cam. Without a match deviceName is left
    // untouched.
    static const QRegularExpression built(QStringLiteral("^-f dshow -i video=\"([^\"]*)\"$"));
    const QRegularExpressionMatch match = built.match(specification);
    if (!match.hasMatch())
        return false;
    *deviceName = match.captured(1);
    return true;
}

QString HVideoSource::StoredUrl(int kind, const QString &source)
{
    QString device;
    if ((kind == Desktop && source == DesktopSpecification())
        || (kind == CaptureDevice && CaptureDeviceName(source, &device)))
        return source;
    // A file C:/a.mp4 is stored as "C:/a.mp4", quotes included.
    return '"' + source + '"';
}

// Writes playerSource only on success and reason only on failure. A case that breaks out of the
// switch ends at the shared reason below it.
bool HVideoSource::PlayerSource(int kind, const QString &url, QString *playerSource, QString *reason)
{
    const QString unquoted = HMediaAddress::Unquoted(url);
    QString device;
    switch (kind) {
    case File:
        if (unquoted.isEmpty())
            break;
        // A "file:" URL keeps a path that looks like an option or an address a path.
        *playerSource = QUrl::fromLocalFile(QFileInfo(unquoted).absoluteFilePath()).toString(QUrl::FullyEncoded);
        return true;
    case NetworkMedia:
        if (!HMediaAddress::IsNetworkAddress(url))
            break;
        *playerSource = unquoted;
        return true;
    case Desktop:
        // Compared exactly as stored, so a quoted desktop specification is refused.
        if (url != DesktopSpecification())
            break;
        *playerSource = url;
        return true;
    case CaptureDevice:
        if (!CaptureDeviceName(url, &device))
            break;
        *playerSource = CaptureDeviceSpecification(device);
        return true;
    default:
        *reason = QStringLiteral("unknown source kind %1").arg(kind);
        return false;
    }
    *reason = QStringLiteral("%1 is no source of kind %2").arg(HMediaAddress::Printable(url)).arg(kind);
    return false;
}

} // namespace Lumo
