// Whether the player can show a file, asked before the file is added.
#include "MediaClips.h"
#include "TestEnvironment.h"

#include "Reelprobe.h"

#include <QDir>

#include <gtest/gtest.h>

using Reelcore::Reelprobe;

TEST(Reelprobe, AFileShowsWhenItsFirstPictureDecodes)
{
    const QString folder = TestEnvironment::TempRoot() + "/probed";
    const QString sound = folder + "/song.mp3";
    const QString missing = folder + "/gone.mp4";
    QDir().mkpath(folder);
    ASSERT_TRUE(MediaClips::RunFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.5", sound}));
    const struct {
        const char *name;
        QString path;
        Reelprobe::Outcome want;
    } cases[] = {
        {"plays", MediaClips::Testsrc(320, 240, 1.0), Reelprobe::Outcome::Plays},
        {"header only", MediaClips::HeaderOnlyMkv(folder + "/header-only.mkv"), Reelprobe::Outcome::Fails},
        {"truncated", MediaClips::TruncatedMp4(folder + "/truncated.mp4"), Reelprobe::Outcome::Fails},
        {"sound only", sound, Reelprobe::Outcome::NoPicture},
        {"missing", missing, Reelprobe::Outcome::Fails},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        std::string reason;
        EXPECT_EQ(Reelprobe::FirstPicture(c.path.toStdString(), &reason), c.want);
        EXPECT_EQ(reason.empty(), c.want == Reelprobe::Outcome::Plays) << reason;
    }
}
