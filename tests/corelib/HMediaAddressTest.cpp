#include "HMediaAddress.h"

#include <gtest/gtest.h>

using Lumo::HMediaAddress;

TEST(HMediaAddress, OnlyStreamUrlsWithAHostAreNetworkAddresses)
{
    struct Case {
        const char *address;
        bool network;
    };
    const Case cases[] = {
        {"rtsp://cam.local:554/live", true},
        {"\"RTMP://live.example/app\"", true},
        {"srt://10.0.0.2:9000", true},
        {"https://user:pw@host/s.m3u8", true},
        {"", false},
        {"\"\"", false},
        {"rtsp://cam.local/a b", false},
        {"file:///etc/passwd", false},
        {"concat:a.ts|b.ts", false},
        {"subfile,,start,0,end,0,,:clip.mp4", false},
        {"-f x11grab -i :0", false},
        {"media/clip.mp4", false},
        {"http://", false},
        {"\"rtsp://a/\"b\"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(HMediaAddress::IsNetworkAddress(QString::fromUtf8(c.address)), c.network);
    }
}

TEST(HMediaAddress, PrintableTextHidesUserInfo)
{
    const std::pair<const char *, const char *> cases[] = {
        {"rtsp://u:secret@127.0.0.1:1/s", "rtsp://***@127.0.0.1:1/s"},
        {"\"http://user@host/a\"", "\"http://***@host/a\""},
        {"http://host/a@b", "http://host/a@b"},
        {"\"/media/me@home.mp4\"", "\"/media/me@home.mp4\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(HMediaAddress::Printable(QString::fromUtf8(c.first)), QString::fromUtf8(c.second));
    }
}
