/*
 * Decides whether a file can be added to the library by trying to read it, cheapest test first: a
 * kind must be given, the file must open and hold bytes, and only then is its content tried.
 * Videos go to Reelprobe for a first picture, files whose suffix names a picture format go to
 * QImageReader, and the rest pass without a look inside. The first test that fails ends the check
 * with a translated reason; on success `reason` is left untouched.
 */
#include "ReadableMediaFile.h"

#include <SystemReason.h>

#include "Reelprobe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The kind of the plug-in that plays files through the media player.
const char VideoKind[] = "video";

QString Tr(const char *text)
{
    return QCoreApplication::translate("ReadableMediaFile", text);
}

// The suffix names a format Qt reads pictures of.
bool IsPictureFormat(const QString &file)
{
    return QImageReader::supportedImageFormats().contains(QFileInfo(file).suffix().toLower().toLatin1());
}

bool IsSoundFile(const QString &file)
{
    static const QStringList sounds = {"mp3", "wav",  "wma", "aac", "m4a", "flac", "ogg", "oga",
                                       "opus", "amr", "aif", "aiff", "ape", "mid", "midi"};
    return sounds.contains(QFileInfo(file).suffix().toLower());
}

QString SoundOnly()
{
    return Tr("it holds sound only, and the program shows no sound alone");
}

bool PlayerShows(const QString &file, QString *reason)
{
    std::string why;
    switch (Reelcore::Reelprobe::FirstPicture(file.toStdString(), &why)) {
    case Reelcore::Reelprobe::Outcome::Plays:
        return true;
    case Reelcore::Reelprobe::Outcome::NoPicture:
        *reason = Tr("it holds no pictures");
        return false;
    case Reelcore::Reelprobe::Outcome::Fails:
        // The refusal follows the switch, so a result outside the three cases is refused too.
        break;
    }
    *reason = Tr("the player cannot open it (%1)").arg(QString::fromStdString(why));
    return false;
}

} // namespace

bool ReadableMediaFile::Check(const QString &file, const QString &kind, QString *reason)
{
    if (kind.isEmpty()) {
        *reason = IsSoundFile(file) ? SoundOnly() : Tr("the program shows no files of this kind");
        return false;
    }
    QFile media(file);
    if (!media.open(QIODevice::ReadOnly)) {
        *reason = Lumo::SystemReason::Of(media);
        return false;
    }
    if (media.size() == 0) {
        *reason = Tr("the file is empty");
        return false;
    }
    media.close();
    if (kind == QLatin1String(VideoKind))
        return PlayerShows(file, reason);
    if (!IsPictureFormat(file))
        return true;
    QImageReader picture(file);
    // Either answer is enough: a format that cannot tell its size may still be readable.
    if (picture.size().isValid() || picture.canRead())
        return true;
    *reason = Tr("no picture can be read from it (%1)").arg(picture.errorString());
    return false;
}
