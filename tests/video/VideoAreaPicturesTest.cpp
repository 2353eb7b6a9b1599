// Clips made by the ffmpeg program, shown by a video area through the real
// player on the software device, as the ffmpeg program shows them: in the
// colours each file is tagged with, and a phone's picture stored turned upright.
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"
#include "MediaClips.h"
#include "UploadProbe.h"
#include "VideoFixtures.h"

#include "HD3DVideoAreaUnit.h"
#include "HVideoAreaStateModel.h"

#include <CBItemFrame.h>
#include <HSysConfigInfo.h>
#include <QFile>

#include <gtest/gtest.h>

using namespace AreaRenderFixtures;
using AreaUnitFixtures::FakeClock;
using UploadProbe::Eventually;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartMs = 1'000'000;

// A bench of the picture's shape, its longer side 160 pixels.
QSize BenchFor(QSize shown)
{
    return shown.scaled(160, 160, Qt::KeepAspectRatio);
}

// What a video area playing the clip draws over the whole bench, its fade-in over.
QImage Drawn(const QString &clip, QSize shown, QSize *textureSize)
{
    const QSize size = BenchFor(shown);
    Bench bench(size.width(), size.height());
    FakeClock clock(kStartMs * kNsPerMs);
    const QString lmpr = VideoFixtures::WriteVideoResource(0, '"' + clip + '"', 1000);
    Lumo::HD3DVideoAreaUnit unit(1, QFile::encodeName(lmpr).constData());
    if (!unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(), bench.canvas.context(),
                   std::make_shared<Lumo::HRWLock>(), 0))
        return QImage();
    DirectX::XMFLOAT4X4 corners = Corners(0, 0, float(size.width()), float(size.height()));
    unit.UpdateAreaSize(&corners, true, false);
    UploadProbe::StartAsTheEngineDoes(unit);
    qint64 frameMs = 0;
    const auto frame = [&](qint64 stepMs) {
        frameMs += stepMs;
        clock.Set((kStartMs + frameMs) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + frameMs) * kNsPerMs);
    };
    const bool played = Eventually([&] {
        frame(17);
        return static_cast<Lumo::HVideoAreaStateModel *>(unit.CopyStateRecords().state.get())->playProgress > 100.0;
    });
    frame(2000); // past the first frame's fade-in
    unit.Render(bench.indexBuffers, false);
    const Lumo::CBItemFrame block = unit.BlockCopy();
    *textureSize = QSize(block.textureWidth, block.textureHeight);
    unit.ExitUpdateTextrueThread();
    return played ? bench.canvas.frame() : QImage();
}

TEST(VideoAreaPictures, ShowsTheColoursEachFileIsTaggedWithAsTheFfmpegProgramDoes)
{
    for (const MediaClips::TaggedBars &bars : MediaClips::TaggedColourBars()) {
        SCOPED_TRACE(bars.name.toStdString());
        ASSERT_FALSE(bars.clip.isEmpty());
        ASSERT_FALSE(bars.shown.isNull());
        QSize texture;
        const QImage drawn = Drawn(bars.clip, bars.size, &texture);
        ASSERT_FALSE(drawn.isNull());
        // The seven bars across the top of the picture.
        EXPECT_LE(LargestDifferenceAtCells(drawn, bars.shown, 7, 1), MediaClips::kShownTolerance);
    }
}

TEST(VideoAreaPictures, APictureStoredTurnedShowsUprightAsItsThumbnailDoes)
{
    // Four coloured quarters, stored wide and marked to be shown turned.
    const QString quarters = "color=c=red:size=96x64,"
                             "drawbox=x=0:y=0:w=48:h=32:color=blue:t=fill,"
                             "drawbox=x=48:y=0:w=48:h=32:color=green:t=fill,"
                             "drawbox=x=0:y=32:w=48:h=32:color=yellow:t=fill";
    struct Case {
        const char *name;
        int rotate;
        QSize shown;
    };
    const Case cases[] = {{"a quarter", 90, QSize(64, 96)},
                          {"half round", 180, QSize(96, 64)},
                          {"three quarters", 270, QSize(64, 96)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString clip = MediaClips::Still(QString("quarters-turned-%1").arg(c.rotate), quarters, {},
                                               {"-metadata:s:v:0", QString("rotate=%1").arg(c.rotate)});
        ASSERT_FALSE(clip.isEmpty());
        const QImage expected = MediaClips::FirstPicture(clip);
        ASSERT_EQ(expected.size(), c.shown) << "the ffmpeg program shows it turned";
        QSize texture;
        const QImage drawn = Drawn(clip, c.shown, &texture);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(texture, c.shown);
        EXPECT_LE(LargestDifferenceAtCells(drawn, expected, 2, 2), MediaClips::kShownTolerance);
    }
}

} // namespace
