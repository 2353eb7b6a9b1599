// A list's video entry played by the real player on the software device shows
// the colours its file is tagged with, as the ffmpeg program shows them.
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"
#include "MediaClips.h"
#include "PlaylistFixtures.h"

#include <HSysConfigInfo.h>
#include <QFile>

#include <gtest/gtest.h>

using namespace AreaRenderFixtures;
using namespace PlaylistFixtures;
using AreaUnitFixtures::FakeClock;
using UploadProbe::Eventually;

namespace {

constexpr qint64 kStartMs = 1'000'000;
constexpr qint64 kNsPerMs = 1'000'000;

TEST(PlaylistVideoColours, AnEntryShowsTheColoursItsFileIsTaggedWith)
{
    for (const MediaClips::TaggedBars &bars : MediaClips::TaggedColourBars()) {
        SCOPED_TRACE(bars.name.toStdString());
        ASSERT_FALSE(bars.clip.isEmpty());
        ASSERT_FALSE(bars.shown.isNull());
        const QSize size = bars.size.scaled(160, 160, Qt::KeepAspectRatio);
        Bench bench(size.width(), size.height());
        FakeClock clock(kStartMs * kNsPerMs);
        auto log = std::make_shared<PlayerLog>();
        std::atomic<int> frames{0};
        Unit unit(1, QFile::encodeName(WritePlaylist({{WriteVideoEntry(bars.clip), 60000}})).constData(),
                  [&](const IHPlaylistPlayer::Options &options) {
                      return std::make_unique<RecordingPlayer>(options, log, frames);
                  });
        ASSERT_TRUE(unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(),
                              bench.canvas.context(), std::make_shared<Lumo::HRWLock>(), 0));
        DirectX::XMFLOAT4X4 corners = Corners(0, 0, float(size.width()), float(size.height()));
        unit.UpdateAreaSize(&corners, true, false);
        unit.Initializing();
        UploadProbe::StartAsTheEngineDoes(unit);
        qint64 frameMs = 0;
        const auto frame = [&](qint64 stepMs) {
            frameMs += stepMs;
            clock.Set((kStartMs + frameMs) * kNsPerMs);
            unit.UpdateFrameTime((kStartMs + frameMs) * kNsPerMs);
        };
        ASSERT_TRUE(Eventually([&] {
            frame(17);
            return frames >= 5;
        })) << "the clip plays";
        frame(2000); // past the entry's fade-in
        static_cast<Lumo::IHD3DAreaUnitBase &>(unit).Render(bench.indexBuffers, false); // the list hides the overload
        // The seven bars across the top of the picture.
        EXPECT_LE(LargestDifferenceAtCells(bench.canvas.frame(), bars.shown, 7, 1), MediaClips::kShownTolerance);
        unit.ExitUpdateTextrueThread();
    }
}

} // namespace
