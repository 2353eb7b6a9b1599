#include "HMediaAddress.h"

#include <gtest/gtest.h>

using Lumo::HMediaAddress;

TEST(HMediaAddress, StreamUrlsThePlayerOpensAreTakenAndOthersRefusedWithTheirReason)
{
    using Refusal = HMediaAddress::Refusal;
    struct Case {
        const char *address;
        Refusal refusal;
    };
    const Case cases[] = {
        {"rtsp://cam.local:554/live", Refusal::None},
        {"\"RTMP://live.example/app\"", Refusal::None},
        {"srt://10.0.0.2:9000", Refusal::None},
        {"https://user:pw@host/s.m3u8", Refusal::None},
        // Received on a port of this machine, from any sender or a group.
        {"udp://@:5128", Refusal::None},
        {"udp://:5128", Refusal::None},
        {"rtp://@:5130", Refusal::None},
        {"udp://@239.0.0.1:5000", Refusal::None},
        {"mms://10.0.0.5/live", Refusal::None},
        {"", Refusal::Empty},
        {"\"\"", Refusal::Empty},
        {"rtsp://cam.local/a b", Refusal::IllegalCharacter},
        {"\"rtsp://a/\"b\"", Refusal::IllegalCharacter},
        {"concat:a.ts|b.ts", Refusal::NoProtocol},
        {"subfile,,start,0,end,0,,:clip.mp4", Refusal::NoProtocol},
        {"-f x11grab -i :0", Refusal::IllegalCharacter},
        {"media/clip.mp4", Refusal::NoProtocol},
        {"file:///etc/passwd", Refusal::UnknownProtocol},
        {"gopher://host/1", Refusal::UnknownProtocol},
        {"http://host:port/live", Refusal::Malformed},
        {"http://", Refusal::NoHost},
        {"rtsp:///live", Refusal::NoHost},
        {"udp://@", Refusal::NoHost},
        {"http://@:8080/live", Refusal::NoHost},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(HMediaAddress::Check(address), c.refusal);
        EXPECT_EQ(HMediaAddress::IsNetworkAddress(address), c.refusal == Refusal::None);
    }
}

TEST(HMediaAddress, PrintableTextHidesUserInfo)
{
    const std::pair<const char *, const char *> cases[] = {
        {"rtsp://u:secret@127.0.0.1:1/s", "rtsp://***@127.0.0.1:1/s"},
        {"\"http://user@host/a\"", "\"http://***@host/a\""},
        {"http://host/a@b", "http://host/a@b"},
        {"udp://@:5128", "udp://@:5128"},
        {"\"/media/me@home.mp4\"", "\"/media/me@home.mp4\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(HMediaAddress::Printable(QString::fromUtf8(c.first)), QString::fromUtf8(c.second));
    }
}
