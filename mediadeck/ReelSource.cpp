/*
 * Turns a stored source text into what FFmpeg can open. Parse sorts the text into a device form
 * starting with "-f ", a file URL, a local path or a network address, and fills either the url or
 * the input format, device and options. A device gets its url only from Resolve, which looks up
 * the display or video node, so Resolve has to run before the url is used. The other queries tell
 * files and datagram streams apart by the url's prefix.
 */
#include "ReelSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Reelcore {

namespace {

// Removes one pair of enclosing quotes. The length check keeps a lone quote character, which both
// starts and ends the text, from counting as a pair.
QString Unquoted(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith('"') && trimmed.endsWith('"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// The "://" is required, so a name like "clip:1.mp4" still counts as a path.
bool IsNetworkAddress(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch() && !text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// A local path always goes to the file protocol, so that a colon in a file
// name never reads as a protocol name.
std::string FileUrl(const QString &path)
{
    return "file:" + QFile::encodeName(path).toStdString();
}

// Splits at blanks; double quotes keep blanks inside a word and are dropped.
QStringList Words(const QString &text)
{
    // The text -i video="My Cam" gives two words, "-i" and "video=My Cam". A quote left open runs
    // to the end of the text.
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : text) {
        if (c == '"') {
            quoted = !quoted;
            // Set even when nothing follows, so that "" yields an empty word instead of vanishing.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

// The Windows device inputs the stored texts name, and the Linux inputs that
// stand for them, with the options each takes over.
struct DeviceInput {
    const char *stored;
    const char *replacement;
    QStringList options;
};

const DeviceInput *FindDeviceInput(const QString &name)
{
    // Option names stand without their leading dash, as ParseDeviceForm strips it before looking
    // them up. The format name must match in case.
    static const DeviceInput inputs[] = {
        {"gdigrab", "x11grab", {"framerate", "video_size", "draw_mouse"}},
        {"dshow", "v4l2", {"framerate", "video_size"}},
    };
    for (const DeviceInput &input : inputs)
        if (name == QLatin1String(input.stored))
            return &input;
    return nullptr;
}

// The device the "-i" word names: "desktop" as it stands, "video=name" as the name.
bool DeviceName(const DeviceInput &input, const QString &word, std::string *device, std::string *reason)
{
    // Made a std::string so that the characters are compared, not the two pointers.
    if (input.replacement == std::string("x11grab")) {
        if (word != QLatin1String("desktop")) {
            *reason = "only the whole desktop can be captured";
            return false;
        }
        *device = "desktop";
        return true;
    }
    if (!word.startsWith(QLatin1String("video="))) {
        *reason = "no video device named";
        return false;
    }
    *device = word.mid(6).toStdString();
    return true;
}

// Expects "-f" as the first word and the format as the second. For example, "-f gdigrab -framerate
// 25 -i desktop" gives the format x11grab, the option framerate with value 25 and the device
// "desktop".
bool ParseDeviceForm(const QString &text, ReelSource *source, std::string *reason)
{
    const QStringList words = Words(text);
    const DeviceInput *input = words.size() > 1 ? FindDeviceInput(words[1]) : nullptr;
    if (!input) {
        *reason = "input format " + (words.size() > 1 ? words[1].toStdString() : std::string()) + " is not supported";
        return false;
    }
    source->inputFormat = input->replacement;
    bool named = false;
    for (int i = 2; i < words.size(); ++i) {
        const QString &word = words[i];
        // The bounds check guarantees a following word, which ++i then consumes as the value. If
        // "-i" occurs twice, the later device replaces the earlier one.
        if (word == QLatin1String("-i") && i + 1 < words.size()) {
            named = DeviceName(*input, words[++i], &source->device, reason);
            if (!named)
                return false;
        } else if (word.startsWith('-') && i + 1 < words.size() && input->options.contains(word.mid(1))) {
            source->options.emplace_back(word.mid(1).toStdString(), words[++i].toStdString());
        }
        // Any other word (such as "-video_size_auto": the whole desktop, which
        // is what the capture takes anyway) changes nothing.
    }
    if (!named)
        *reason = "no input named after -i";
    return named;
}

std::string VideoNodeNamed(const std::string &name)
{
    // Each video node has a directory here whose "name" file holds the device's name; trimming
    // drops the newline at its end. Nodes are tried in name order and the first match wins when
    // two devices share a name.
    const QDir devices(QStringLiteral("/sys/class/video4linux"));
    for (const QString &node : devices.entryList({QStringLiteral("video*")}, QDir::Dirs | QDir::System)) {
        QFile file(devices.filePath(node + "/name"));
        if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).trimmed().toStdString() == name)
            return "/dev/" + node.toStdString();
    }
    return std::string();
}

} // namespace

bool ReelSource::Parse(const std::string &text, ReelSource *source, std::string *reason)
{
    *source = ReelSource();
    const QString trimmed = QString::fromStdString(text).trimmed();
    // Tested before the quotes are removed, because quotes in the device form belong to single
    // words and are handled by Words.
    if (trimmed.startsWith(QLatin1String("-f ")))
        return ParseDeviceForm(trimmed, source, reason);
    const QString unquoted = Unquoted(trimmed);
    if (unquoted.isEmpty()) {
        *reason = "empty source";
        return false;
    }
    if (unquoted.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QString path = QUrl(unquoted).toLocalFile();
        if (path.isEmpty()) {
            *reason = "not a local file URL";
            return false;
        }
        source->url = FileUrl(path);
        return true;
    }
    if (!IsNetworkAddress(unquoted)) {
        source->url = FileUrl(unquoted);
        return true;
    }
    // FFmpeg opens MMS only by its transport's name, and receives RTP on a
    // port of this machine only with an address to bind.
    static const QRegularExpression mms(QStringLiteral("^mms://"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rtpHere(QStringLiteral("^(s?rtp)://@?:"), QRegularExpression::CaseInsensitiveOption);
    source->url = QString(unquoted)
                      .replace(mms, QStringLiteral("mmsh://"))
                      .replace(rtpHere, QStringLiteral("\\1://0.0.0.0:"))
                      .toStdString();
    return true;
}

bool ReelSource::IsDatagramStream() const
{
    static const QRegularExpression datagram(QStringLiteral("^(udp|rtp|srtp|udplite)://"),
                                             QRegularExpression::CaseInsensitiveOption);
    return !IsDevice() && datagram.match(QString::fromStdString(url)).hasMatch();
}

// Gives the bare path, "/a/b.mp4" for "file:/a/b.mp4", and an empty string for devices and network
// addresses. The case-sensitive comparison suffices because FileUrl writes the prefix in lower
// case.
std::string ReelSource::LocalFile() const
{
    const std::string scheme = "file:";
    return !IsDevice() && url.compare(0, scheme.size(), scheme) == 0 ? url.substr(scheme.size()) : std::string();
}

// Files and network addresses pass through with the url Parse gave them. A device is looked up
// anew at each call, so a camera that comes back under another node number is found again; on
// failure its url is left empty and the reason is set.
bool ReelSource::Resolve(std::string *reason)
{
    if (inputFormat == "x11grab") {
        url = qEnvironmentVariable("DISPLAY").toStdString();
        if (url.empty())
            *reason = "no display to capture (DISPLAY is not set)";
    } else if (inputFormat == "v4l2") {
        url = VideoNodeNamed(device);
        if (url.empty())
            *reason = "no capture device named \"" + device + "\"";
    }
    return !url.empty();
}

} // namespace Reelcore
