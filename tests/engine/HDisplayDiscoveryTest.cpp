/*
 * Builds EDID blocks byte by byte and checks how they are decoded, then how display enumeration
 * combines them with declared outputs. In the enumeration tests the outputs supply names and
 * rectangles, while files such as DISPLAY1.edid in a test folder supply the monitor data. The
 * identity is an MD5 of the decoded hardware text, so monitors with equal EDID data share one.
 * Outputs are declared globally, so the fixture resets them after its tests.
 */
#include "HDisplayDiscovery.h"
#include "HEdidBlock.h"
#include "TestEnvironment.h"

#include <D3D11TestHooks.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Lumo::DisplayInfos;
using Lumo::HDisplayDiscovery;
using Lumo::HEdidBlock;

namespace {

// The defaults describe one valid monitor; a test changes just the fields it is about.
struct Monitor {
    const char *manufacturer = "ABC";
    int product = 1234;
    quint32 serial = 5678;
    int week = 12;
    int yearByte = 30;
    int widthMm = 600;
    int heightMm = 340;
};

// A base block with a valid header and checksum.
QByteArray MakeEdid(const Monitor &m)
{
    QByteArray bytes(HEdidBlock::kSize, '\0');
    const unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    // Letters become five-bit numbers with A as 1, packed into two bytes with the second letter
    // split across them. "ABC" is 1, 2, 3, so byte 8 is 1 << 2 = 4 and byte 9 is (2 << 5) | 3 =
    // 67.
    const int l1 = m.manufacturer[0] - 0x40, l2 = m.manufacturer[1] - 0x40, l3 = m.manufacturer[2] - 0x40;
    bytes[8] = char((l1 << 2) | (l2 >> 3));
    bytes[9] = char(((l2 & 7) << 5) | l3);
    // High byte first, matching what the decoder expects: 1234 is 0x04D2, stored as 04 D2. The
    // serial below follows the same order, so 5678 becomes 00 00 16 2E.
    bytes[10] = char(m.product >> 8);
    bytes[11] = char(m.product & 0xFF);
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = char(m.serial >> (24 - 8 * i));
    bytes[16] = char(m.week);
    bytes[17] = char(m.yearByte);
    bytes[18] = 1;
    bytes[19] = 4;
    bytes[35] = char(0x21); // 640x480 @ 60Hz, 800x600 @ 60Hz
    // Sizes have twelve bits: the low eight go in bytes 66 and 67, the top four share byte 68. 600
    // is 0x258 and 340 is 0x154, giving 58, 54 and 21 in hex.
    bytes[66] = char(m.widthMm & 0xFF);
    bytes[67] = char(m.heightMm & 0xFF);
    bytes[68] = char(((m.widthMm >> 8) << 4) | (m.heightMm >> 8));
    // Must come after every other field, since the last byte brings the sum of all 128 to a
    // multiple of 256. The outer modulo covers a sum that already is one, where 256 - 0 has to
    // become 0. The cast keeps bytes above 127 from counting as negative.
    int sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    bytes[127] = char((256 - sum % 256) % 256);
    return bytes;
}

QString Md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

class DisplayDiscovery : public ::testing::Test
{
protected:
    void TearDown() override { D3D11Test::Reset(); }

    // A folder named after the running test keeps EDID files written by one test out of another's
    // enumeration.
    QString Folder()
    {
        const QString folder = TestEnvironment::TempRoot() + "/edid-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir().mkpath(folder);
        return folder;
    }
    // gtest allows ASSERT only in functions returning void. A failure here leaves this helper, not
    // the calling test.
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

TEST(EdidBlock, ReadsTheFieldsWithTheFirstByteHighest)
{
    const HEdidBlock block = HEdidBlock::Decode(MakeEdid(Monitor()));
    ASSERT_TRUE(block.complete);
    EXPECT_TRUE(block.headerValid);
    EXPECT_TRUE(block.checksumValid);
    EXPECT_EQ(block.manufacturer, "ABC");
    EXPECT_EQ(block.productCode, 1234);
    EXPECT_EQ(block.serialNumber, 5678u);
    EXPECT_EQ(block.week, 12);
    EXPECT_EQ(block.year, 228); // 30 + 1990 in eight bits
    EXPECT_EQ(block.widthMm, 600);
    EXPECT_EQ(block.heightMm, 340);
    // The text joins manufacturer, product, serial, week and year without separators between the
    // first three: "ABC", "1234", "5678".
    EXPECT_EQ(block.hardwareId, "ABC12345678Week 12, Year 228");
    EXPECT_EQ(block.identity, Md5("ABC12345678Week 12, Year 228"));
    EXPECT_TRUE(block.debugLines.contains("640x480 @ 60Hz"));
    EXPECT_TRUE(block.debugLines.contains("800x600 @ 60Hz"));
    EXPECT_FALSE(block.debugLines.contains("720x400 @ 70Hz"));
    EXPECT_TRUE(block.debugLines.contains("EDID checksum is valid."));
}

// "ZYX" is 26, 25, 24, so unlike "ABC" its second letter also sets bits in byte 8: (26 << 2) | (25
// >> 3) = 107. The serial has its top bit set and must stay unsigned, and both sizes need their
// upper four bits from byte 68, here 0x79.
TEST(EdidBlock, LargeSizesAndOtherLettersDecode)
{
    Monitor m;
    m.manufacturer = "ZYX";
    m.product = 0xA1B2;
    m.serial = 0x89ABCDEF;
    m.widthMm = 0x7FF;
    m.heightMm = 0x9AB;
    const HEdidBlock block = HEdidBlock::Decode(MakeEdid(m));
    EXPECT_EQ(block.manufacturer, "ZYX");
    EXPECT_EQ(block.productCode, 0xA1B2);
    EXPECT_EQ(block.serialNumber, 0x89ABCDEFu);
    EXPECT_EQ(block.widthMm, 0x7FF);
    EXPECT_EQ(block.heightMm, 0x9AB);
}

// Decoding stops at the header, so its message is the sole debug line and the identity stays
// empty.
TEST(EdidBlock, ABadHeaderGivesNoIdentity)
{
    QByteArray bytes = MakeEdid(Monitor());
    bytes[1] = 0x12;
    int width = -1, height = -1;
    QString identity;
    EXPECT_FALSE(Lumo::ReadAndParseEdid(bytes, width, height, identity));
    EXPECT_TRUE(identity.isEmpty());
    EXPECT_EQ(HEdidBlock::Decode(bytes).debugLines, QStringList{"Invalid EDID header."});
}

// One added to the last byte breaks the sum but no field. The fault is reported in the debug
// lines, yet parsing succeeds with the same identity as the intact block.
TEST(EdidBlock, ABadChecksumStillGivesTheIdentity)
{
    QByteArray bytes = MakeEdid(Monitor());
    bytes[127] = char(bytes[127] + 1);
    int width = -1, height = -1;
    QString identity;
    EXPECT_TRUE(Lumo::ReadAndParseEdid(bytes, width, height, identity));
    EXPECT_EQ(identity, Md5("ABC12345678Week 12, Year 228"));
    EXPECT_TRUE(HEdidBlock::Decode(bytes).debugLines.contains("EDID checksum is invalid."));
}

// The sizes cover no data, a complete header with nothing after it, and one byte too few. The
// width keeps its -1, so the caller's value is not overwritten on failure.
TEST(EdidBlock, ShortDataIsNotRead)
{
    for (int size : {0, 8, 127}) {
        SCOPED_TRACE(size);
        int width = -1, height = -1;
        QString identity;
        EXPECT_FALSE(Lumo::ReadAndParseEdid(MakeEdid(Monitor()).left(size), width, height, identity));
        EXPECT_EQ(width, -1);
        EXPECT_FALSE(HEdidBlock::Decode(MakeEdid(Monitor()).left(size)).complete);
    }
}

// The card prefix does not count, and "HDMI-A-1" also answers to the shorter "HDMI-1". The number
// must still agree, and a folder without a connector or an empty screen name matches nothing.
TEST(DisplayConnector, MatchesTheScreenItDrives)
{
    struct Case {
        const char *folder;
        const char *screen;
        bool drives;
    };
    const Case cases[] = {
        {"card0-HDMI-A-1", "HDMI-A-1", true}, {"card0-HDMI-A-1", "HDMI-1", true}, {"card1-DP-2", "DP-2", true},
        {"card0-DP-1", "DP-2", false},        {"card0", "DP-1", false},           {"card0-DP-1", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(HDisplayDiscovery::ConnectorDrivesScreen(c.folder, c.screen), c.drives);
    }
}

// Each monitor reads its own EDID: two of one model stay apart by their serials.
TEST_F(DisplayDiscovery, ListsEveryMonitorInOrderWithItsOwnIdentity)
{
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", QRect(1920, -200, 1080, 1920), false},
                               {"\\\\.\\DISPLAY3", QRect(3000, 0, 1920, 1080), false}});
    const QString folder = Folder();
    Monitor first, second;
    second.serial = 9999;
    Write(folder + "/DISPLAY1.edid", MakeEdid(first));
    Write(folder + "/DISPLAY2.edid", MakeEdid(second));
    // The third monitor gets the second one's EDID, so equal identities show that the device name
    // plays no part in them.
    Write(folder + "/DISPLAY3.edid", MakeEdid(second));
    DisplayInfos infos;
    ASSERT_EQ(HDisplayDiscovery(folder).EnumerateDisplayInfos(infos), HDisplayDiscovery::Described);
    ASSERT_EQ(infos.displays.size(), 3u);
    // The desktop is the bounding box of the three outputs: right is 3000 + 1920 = 4920, and the
    // portrait screen sets top to -200 and bottom to -200 + 1920 = 1720.
    EXPECT_EQ(infos.desktop.left, 0);
    EXPECT_EQ(infos.desktop.top, -200);
    EXPECT_EQ(infos.desktop.right, 4920);
    EXPECT_EQ(infos.desktop.bottom, 1720);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(infos.displays[std::size_t(i)].index, i);
    const Lumo::DisplayInfo &one = infos.displays[0];
    const Lumo::DisplayInfo &two = infos.displays[1];
    EXPECT_EQ(one.deviceName, "\\\\.\\DISPLAY1");
    EXPECT_TRUE(one.primary);
    EXPECT_FALSE(two.primary);
    EXPECT_NE(one.edidIdentity, two.edidIdentity);
    EXPECT_EQ(two.edidIdentity, infos.displays[2].edidIdentity);
    EXPECT_EQ(one.physicalWidth, 600);
    // 1920 pixels over 600 mm is 3.2 pixels per millimetre; the next value is its inverse, 0.3125.
    EXPECT_DOUBLE_EQ(one.pixelsPerMillimetre, 1920.0 / 600.0);
    EXPECT_FLOAT_EQ(one.millimetresPerPixel, 600.0f / 1920.0f);
    // The portrait monitor's landscape image size is turned with it.
    EXPECT_EQ(two.physicalWidth, 340);
    EXPECT_EQ(two.physicalHeight, 600);
    EXPECT_EQ(two.monitorRect.top, -200);
}

// The returned status reports the failed second monitor although the first is still listed, so
// callers can get a usable list together with a failure. An absent file counts as no monitor
// device, while a file that is empty, short or has a bad header counts as EDID not read.
TEST_F(DisplayDiscovery, AMonitorThatFailsIsLeftOutWithItsStatus)
{
    struct Case {
        const char *name;
        QByteArray secondEdid;
        bool secondFilePresent;
        int status;
    };
    QByteArray badHeader = MakeEdid(Monitor());
    badHeader[0] = 1;
    const Case cases[] = {
        {"no monitor device", QByteArray(), false, HDisplayDiscovery::NoMonitorDevice},
        {"127 bytes", MakeEdid(Monitor()).left(127), true, HDisplayDiscovery::EdidNotRead},
        {"empty file", QByteArray(), true, HDisplayDiscovery::EdidNotRead},
        {"bad header", badHeader, true, HDisplayDiscovery::EdidNotRead},
    };
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", QRect(1920, 0, 1920, 1080), false}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A subfolder per case keeps a DISPLAY2.edid from one case from being found by another,
        // above all by the one that needs it absent.
        const QString folder = Folder() + "/" + QString(c.name).replace(' ', '-');
        QDir().mkpath(folder);
        Write(folder + "/DISPLAY1.edid", MakeEdid(Monitor()));
        if (c.secondFilePresent)
            Write(folder + "/DISPLAY2.edid", c.secondEdid);
        DisplayInfos infos;
        EXPECT_EQ(HDisplayDiscovery(folder).EnumerateDisplayInfos(infos), c.status);
        ASSERT_EQ(infos.displays.size(), 1u);
        EXPECT_EQ(infos.displays[0].deviceName, "\\\\.\\DISPLAY1");
        EXPECT_EQ(infos.desktop.right, 3840); // the failed monitor still counts for the desktop
    }
}
