#include "ReelSource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Reelcore::ReelSource;
using Options = std::vector<std::pair<std::string, std::string>>;

TEST(ReelSourceTest, TextsMapToTheirInputFormatAndDevice)
{
    struct Case {
        const char *name;
        const char *text;
        std::string url;
        std::string inputFormat;
        std::string device;
        Options options;
    };
    const Case cases[] = {
        {"bare URL", "rtsp://127.0.0.1:8554/live", "rtsp://127.0.0.1:8554/live", "", "", {}},
        {"quoted URL", "\"http://127.0.0.1:8080/a b\"", "http://127.0.0.1:8080/a b", "", "", {}},
        {"mms as MMS over HTTP", "mms://10.0.0.5/live", "mmsh://10.0.0.5/live", "", "", {}},
        {"udp received here", "udp://@:5128", "udp://@:5128", "", "", {}},
        {"rtp received here", "rtp://@:5130", "rtp://0.0.0.0:5130", "", "", {}},
        {"rtp received from a group", "rtp://@239.0.0.1:5130", "rtp://@239.0.0.1:5130", "", "", {}},
        {"quoted path", "\"/media/a b.mp4\"", "file:/media/a b.mp4", "", "", {}},
        {"a colon in a bare path stays a path", "clips/a:b.mp4", "file:clips/a:b.mp4", "", "", {}},
        {"desktop", "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", "", "x11grab", "desktop",
         {{"framerate", "30"}, {"draw_mouse", "0"}}},
        {"capture device", "-f dshow -i video=\"Cam A\"", "", "v4l2", "Cam A", {}},
        {"whole word quoted", "-f dshow -i \"video=USB Camera  2\"", "", "v4l2", "USB Camera  2", {}},
        {"device options", "-f dshow -video_size 1280x720 -framerate 25 -i video=\"Cam A\"", "", "v4l2", "Cam A",
         {{"video_size", "1280x720"}, {"framerate", "25"}}},
        {"other options are dropped", "-f dshow -protocol_whitelist concat,file -i video=\"Cam A\"", "", "v4l2",
         "Cam A", {}},
        // A device only opens through the explicit form: these are files.
        {"bare device node", "/dev/video0", "file:/dev/video0", "", "", {}},
        {"bare display", ":0", "file::0", "", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReelSource source;
        std::string reason;
        ASSERT_TRUE(ReelSource::Parse(c.text, &source, &reason)) << reason;
        EXPECT_EQ(source.url, c.url);
        EXPECT_EQ(source.inputFormat, c.inputFormat);
        EXPECT_EQ(source.device, c.device);
        EXPECT_EQ(source.options, c.options);
    }
}

TEST(ReelSourceTest, RefusesTextsThatNameNothingToPlay)
{
    const char *texts[] = {
        "",
        "\"\"",
        "-f lavfi -i testsrc", // only the stored device forms map to inputs
        "-f gdigrab -i title=Notepad",
        "-f dshow -i audio=\"Microphone\"",
        "-f dshow -framerate 30", // nothing after -i
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        ReelSource source;
        std::string reason;
        EXPECT_FALSE(ReelSource::Parse(text, &source, &reason));
        EXPECT_FALSE(reason.empty());
    }
}
