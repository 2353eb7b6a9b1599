#include "HPicturePlayer.h"

#include "HPictureFile.h"
#include "IHAreaStateModel.h"
#include "IHD3DAreaUnitBase.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>

#include <algorithm>

namespace Lumo {

namespace {

constexpr int kMaxSide = 3840;
constexpr int kLowestRetryLimit = 1024;
constexpr int kSmallestSide = 8;
// The loop never waits less between two passes, so that a frame without a delay,
// or one that does not decode, cannot make it spin.
constexpr int kShortestWaitMs = 10;

QImage ReadAt(const QString &path, const QSize &natural, const QSize &target)
{
    QImageReader reader(path);
    HPictureFile::Prepare(reader);
    if (target != natural) {
        HPictureFile::ScaleTo(reader, target);
        reader.setQuality(100);
    }
    return reader.read();
}

} // namespace

HPicturePlayer::HPicturePlayer(IHD3DAreaUnitBase &unit)
    : area{[&unit](const QImage &image) { unit.UpdateTexture(image); },
           [&unit] { return int(unit.GetState()->playState); },
           [&unit] { return unit.UpdateSubTextureThreadState(); },
           [&unit](int milliseconds) { unit.WaitWhileLoaderRuns(milliseconds); }}
    , report([&unit](HSourceState sourceState, const QString &path) { unit.ReportSourceState(sourceState, path); })
{
}

HPicturePlayer::HPicturePlayer(Area area)
    : area(std::move(area))
{
}

QString HPicturePlayer::PathOf(QString stored)
{
    return stored.remove(QLatin1Char('"'));
}

bool HPicturePlayer::IsGif(const QString &path)
{
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

QList<QSize> HPicturePlayer::DecodeSizes(QSize size)
{
    QList<QSize> sizes;
    if (size.isEmpty())
        return sizes;
    int limit = std::max(size.width(), size.height());
    if (limit > kMaxSide) {
        limit = kMaxSide;
        sizes << size.scaled(limit, limit, Qt::KeepAspectRatio);
    } else {
        sizes << size;
    }
    for (;;) {
        limit /= 2;
        const QSize target = size.scaled(limit, limit, Qt::KeepAspectRatio);
        if (target.isEmpty())
            break;
        sizes << target;
        if (limit < kLowestRetryLimit || std::min(target.width(), target.height()) < kSmallestSide)
            break;
    }
    return sizes;
}

QImage HPicturePlayer::DecodeStill(const QString &path)
{
    const QSize natural = HPictureFile::ShownSize(path);
    for (const QSize &target : DecodeSizes(natural)) {
        const QImage image = ReadAt(path, natural, target);
        if (!image.isNull())
            return image;
    }
    return QImage();
}

void HPicturePlayer::Show(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        Report(HSourceState::Missing, path);
        return;
    }
    if (IsGif(path)) {
        QMovie movie(path);
        Report(movie.frameCount() > 0 ? HSourceState::Playable : HSourceState::Unreadable, path);
        Play(movie);
        return;
    }
    const QImage image = DecodeStill(path);
    Report(image.isNull() ? HSourceState::Unreadable : HSourceState::Playable, path);
    if (!image.isNull())
        area.upload(image);
}

void HPicturePlayer::Report(HSourceState sourceState, const QString &path)
{
    if (report)
        report(sourceState, path);
}

void HPicturePlayer::ShowStill(const QString &path)
{
    const QImage image = DecodeStill(path);
    if (!image.isNull())
        area.upload(image);
}

void HPicturePlayer::PlayGif(const QString &path)
{
    QMovie movie(path);
    Play(movie);
}

void HPicturePlayer::Play(QMovie &movie)
{
    // -1: the file cannot be read at all (missing, or no picture).
    if (movie.frameCount() <= 0)
        return;
    // One frame never changes: once shown, like a still picture, it is done.
    if (movie.frameCount() == 1 && movie.jumpToFrame(0) && !movie.currentImage().isNull()) {
        area.upload(movie.currentImage());
        return;
    }
    const auto waitFrame = [&] { area.wait(std::max(movie.nextFrameDelay(), kShortestWaitMs)); };
    int remembered = 0;
    movie.jumpToFrame(0);
    do {
        const int playState = area.playState();
        if (playState == 0) {
            // A frame that does not decode is not shown; the loop waits as for a
            // shown one and goes on with the next frame.
            const QImage frame = movie.currentImage();
            if (!frame.isNull())
                area.upload(frame);
            waitFrame();
            if (movie.currentFrameNumber() >= movie.frameCount() - 1)
                movie.jumpToFrame(0);
            else
                movie.jumpToNextFrame();
        } else if (playState == 2) {
            // Rewinds to the first frame once each time the play state changed since the last rewind.
            waitFrame();
            const int now = area.playState();
            if (now != remembered) {
                remembered = now;
                movie.jumpToFrame(0);
                const QImage first = movie.currentImage();
                if (first.isNull())
                    return;
                area.upload(first);
            }
        } else {
            waitFrame();
        }
    } while (area.goesOn());
}

} // namespace Lumo
