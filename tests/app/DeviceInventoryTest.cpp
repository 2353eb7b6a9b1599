/*
 * Feeds the hardware inventory from made-up /proc and /sys trees and checks what comes out as
 * records. A test writes the files it needs, connects, and then queries, either through the device
 * helper or through the WMI-like query layer with a callback for the rows. The roots are static
 * state shared by the whole process, so the fixture sets them before a test and clears them
 * afterwards. The last tests need no files: they check value formatting, the declared display
 * outputs and the processor's brand string.
 */
#include "HSystemFiles.h"
#include "sysinfo/AdapterInventory.h"
#include "sysinfo/CDeviceHelper.h"

#include "D3D11TestHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using Lumo::HSystemFiles;

namespace {

// A machine of files: /proc and /sys roots in a temporary folder.
class DeviceInventoryTest : public ::testing::Test
{
protected:
    // The members are built before SetUp runs, so the helper already exists when the roots change;
    // tests connect it only after writing their files.
    void SetUp() override { HSystemFiles::SetRoots(dir.filePath("proc"), dir.filePath("sys")); }
    void TearDown() override
    {
        // The roots outlive the fixture, while the temporary folder goes with it, so they must not
        // keep pointing there.
        HSystemFiles::SetRoots(QString(), QString());
        D3D11Test::Reset();
    }

    // The assertion leaves only this function when it fails: the calling test goes on without the
    // file.
    void Write(const QString &path, const QByteArray &content)
    {
        const QString full = dir.filePath(path);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A memory device entry of the firmware tables holding a module of that many MiB.
    void WriteMemoryModule(int index, quint16 mebibytes, const QByteArray &locator)
    {
        // The entry is a fixed part of 0x28 bytes followed by its strings. Bytes left at zero
        // count as not given, and a size of zero means an empty slot.
        QByteArray entry(0x28, '\0');
        entry[0] = 17;
        entry[1] = 0x28;
        qToLittleEndian<quint16>(64, entry.data() + 0x08);
        qToLittleEndian<quint16>(64, entry.data() + 0x0A);
        qToLittleEndian<quint16>(mebibytes, entry.data() + 0x0C);
        entry[0x10] = 1; // device locator: first string
        qToLittleEndian<quint16>(3200, entry.data() + 0x15);
        // The first null ends the locator, the second ends the list of strings.
        entry.append(locator + '\0' + '\0');
        Write(QStringLiteral("sys/firmware/dmi/entries/17-%1/raw").arg(index), entry);
    }

    QTemporaryDir dir;
    CDeviceHelper helper;
};

} // namespace

TEST_F(DeviceInventoryTest, BiosDateAndVersionsComeFromTheFirmwareFiles)
{
    Write("sys/class/dmi/id/bios_vendor", "Maker Inc.\n");
    Write("sys/class/dmi/id/bios_date", "12/31/2019\n");
    Write("sys/class/dmi/id/bios_release", "5.17\n");
    ASSERT_TRUE(helper.Connect());

    const BiosInfo bios = helper.GetBiosInfo();
    EXPECT_EQ(bios.Manufacturer, u"Maker Inc.");
    // The file has month, day, year, while the result starts with the year. Day 31 could not pass
    // for a month, so a swap would show.
    const int16_t want[6] = {2019, 12, 31, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(want), std::end(want), std::begin(bios.ReleaseDate)));
    EXPECT_EQ(bios.SystemBiosMajorVersion, 5u);
    EXPECT_EQ(bios.SystemBiosMinorVersion, 17u);
    // No file for the embedded controller was written, so its version stays zero.
    EXPECT_EQ(bios.EmbeddedControllerMajorVersion, 0u);
}

TEST_F(DeviceInventoryTest, TheLastProcessorRowWinsWithoutTrailingBlanks)
{
    // Two physical ids describe two processors with different values, so the result shows which of
    // them was taken. The blanks after the second name must go.
    Write("proc/cpuinfo", "processor\t: 0\nphysical id\t: 0\nmodel name\t: First CPU\ncpu cores\t: 2\nsiblings\t: 4\n\n"
                          "processor\t: 1\nphysical id\t: 1\nmodel name\t: Second CPU   \ncpu cores\t: 8\n"
                          "siblings\t: 16\n\n");
    // The file gives kHz and the result MHz: 3600000 becomes 3600.
    Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3600000\n");
    ASSERT_TRUE(helper.Connect());

    const CpuInfo cpu = helper.GetCpuInfo();
    EXPECT_EQ(cpu.Name, u"Second CPU");
    EXPECT_EQ(cpu.NumberOfCores, 8u);
    EXPECT_EQ(cpu.ThreadCount, 16u);
    EXPECT_EQ(cpu.MaxClockSpeed, 3600u);
}

TEST_F(DeviceInventoryTest, MemoryModulesAreListedAndTheirCapacitiesSummed)
{
    WriteMemoryModule(0, 4096, "DIMM A");
    WriteMemoryModule(1, 0, "DIMM EMPTY");
    WriteMemoryModule(2, 4096, "DIMM B");
    ASSERT_TRUE(helper.Connect());

    const PhysicalMemoryInfos memory = helper.GetPhysicalMemoryInfos();
    // The empty slot is left out, so DIMM B moves up to index 1. The sum is 2 * 4096 MiB =
    // 8589934592 bytes, which needs more than 32 bits.
    ASSERT_EQ(memory.modules.size(), 2u);
    EXPECT_EQ(memory.totalCapacity, 8589934592u);
    EXPECT_EQ(memory.modules[1].DeviceLocator, u"DIMM B");
    EXPECT_EQ(memory.modules[0].Speed, 3200u);
    EXPECT_EQ(memory.modules[0].DataWidth, 64u);
}

TEST_F(DeviceInventoryTest, WithoutAReadableMemorySourceTheListIsEmpty)
{
    Write("sys/class/dmi/id/board_name", "Board\n");
    ASSERT_TRUE(helper.Connect());
    const PhysicalMemoryInfos memory = helper.GetPhysicalMemoryInfos();
    EXPECT_TRUE(memory.modules.empty());
    EXPECT_EQ(memory.totalCapacity, 0u);
}

TEST_F(DeviceInventoryTest, QueriesBeforeConnectingFailAndCallNothing)
{
    Write("sys/class/dmi/id/board_name", "Board\n");
    // A connection separate from the fixture's helper; neither is connected yet.
    CWmiHelper wmi;
    bool called = false;
    EXPECT_FALSE(wmi.QueryClass(u"Win32_BaseBoard", [&](uint64_t, CWmiClassHelper &) { called = true; }));
    EXPECT_FALSE(called);
    // Unlike the query, which returns false, the helper answers with an empty record.
    EXPECT_TRUE(helper.GetBaseBoardInfo().Product.empty());

    ASSERT_TRUE(wmi.Connect());
    // An unknown class fails even when connected, so the null callback is not needed for any row.
    EXPECT_FALSE(wmi.QueryClass(u"Win32_NoSuchClass", nullptr));
    EXPECT_TRUE(wmi.QueryClass(u"Win32_BaseBoard", [&](uint64_t index, CWmiClassHelper &row) {
        // Assigned anew for each row, so a second row with index 1 would turn the result false.
        called = index == 0 && row.GetString(u"Product") == u"Board" && row.GetClass() == u"Win32_BaseBoard";
    }));
    EXPECT_TRUE(called);
}

TEST_F(DeviceInventoryTest, SelectedPropertiesAloneAreRead)
{
    Write("sys/class/dmi/id/sys_vendor", "Vendor\n");
    Write("sys/class/dmi/id/product_family", "Family\n");
    Write("sys/class/dmi/id/product_name", "Product\n");
    CWmiHelper wmi;
    ASSERT_TRUE(wmi.Connect());
    // Starts with a text so that an empty value later proves the callback ran and found nothing
    // for a property that was not selected, although its file exists.
    std::u16string family = u"unread";
    std::u16string vendor;
    ASSERT_TRUE(wmi.ExecQuery(u"SELECT Manufacturer FROM Win32_ComputerSystem", [&](uint64_t, CWmiClassHelper &row) {
        family = row.GetString(u"SystemFamily");
        // Property names match regardless of case: the query selected Manufacturer.
        vendor = row.GetString(u"manufacturer");
        testing::internal::CaptureStdout();
        row.DumpNonSystemProperties();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Manufacturer = \"Vendor\"\r\n");
    }));
    EXPECT_TRUE(family.empty());
    EXPECT_EQ(vendor, u"Vendor");
    // The product name was written but not selected above; the helper's own query does read it. A
    // failed connection gives an empty string and so fails the comparison.
    EXPECT_EQ(helper.Connect() ? helper.GetSystemInfo().Name : std::u16string(), u"Product");
}

TEST_F(DeviceInventoryTest, VideoControllersComeFromTheGraphicsCards)
{
    // The driver name becomes the controller's name, and the ids appear in upper case in the
    // device id.
    Write("sys/class/drm/card0/device/uevent", "DRIVER=virtio-pci\nPCI_ID=1AF4:1050\n");
    Write("sys/class/drm/card0/device/vendor", "0x1af4\n");
    Write("sys/class/drm/card0/device/device", "0x1050\n");
    Write("sys/class/drm/card0-Virtual-1/status", "connected\n");
    Write("sys/class/drm/card0-Virtual-1/modes", "1280x800\n1024x768\n");
    ASSERT_TRUE(helper.Connect());

    const std::vector<VideoControllerInfo> controllers = helper.GetVideoControllerInfos();
    // The connector folder card0-Virtual-1 beside card0 must not count as a second card.
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0].PNPDeviceID, u"PCI\\VEN_1AF4&DEV_1050");
    EXPECT_EQ(controllers[0].Name, u"virtio-pci");
    // The current resolution is the first line of the connector's modes, not the second.
    EXPECT_EQ(controllers[0].CurrentHorizontalResolution, 1280u);
    EXPECT_EQ(controllers[0].CurrentVerticalResolution, 800u);
    // 2 to the power of 32, for 32 bits per pixel; it is one more than a 32-bit field can hold.
    EXPECT_EQ(controllers[0].CurrentNumberOfColors, 4294967296u);
}

TEST_F(DeviceInventoryTest, TheWholeInventoryWritesItsTimingLines)
{
    Write("sys/class/dmi/id/board_name", "Board\n");
    ASSERT_TRUE(helper.Connect());
    testing::internal::CaptureStdout();
    const DeviceInventory inventory = helper.GetDeviceInfo();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(inventory.baseBoard.Product, u"Board");
    // Only the labels are looked for, as the measured times differ from run to run.
    for (const char *line : {"GetBaseBoardInfo time: ", "GetBiosInfo time: ", "GetSystemInfo time: ", "GetCpuInfo time: ",
                             "GetPhysicalMemoryInfos time: ", "GetVideoControllerInfos time: ", "GetDeviceInfo time: "})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

TEST(CWmiClassHelperDump, ValuesAreWrittenByTheirType)
{
    using namespace Wmi;
    struct Case {
        const char *name;
        Variant value;
        std::u16string want;
    };
    // The integers are chosen to expose a wrong sign or width: 200 as a signed byte would read
    // -56, and 4000000000 is beyond a signed 32-bit value. A type that is not written gives an
    // empty string, whereas null gives the word NULL.
    const Case cases[] = {
        {"null", Variant::Null(), u"NULL"},
        {"text", Variant::Text(u"abc"), u"\"abc\""},
        {"bool", Variant::Bool(true), u"TRUE"},
        {"byte", Variant::Integer(VT_UI1, 200), u"200"},
        {"int", Variant::Integer(VT_I4, -5), u"-5"},
        {"unsigned", Variant::Integer(VT_UI4, 4000000000), u"4000000000"},
        {"text array", Variant::Array(VT_BSTR, {Variant::Text(u"a"), Variant::Text(u"b")}), u"{\"a\", \"b\"}"},
        {"double is not written", Variant{VT_R8, 0, 1.5, {}, {}}, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CWmiClassHelper::FormatValue(c.value), c.want);
    }
}

TEST(AdapterInventory, TheSoftwareAdapterListsEveryDeclaredOutputWithItsMode)
{
    // The second output starts at x = 1920, so its width of 1280 cannot be confused with its right
    // edge.
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", QRect(1920, 0, 1280, 1024), false}});
    const std::vector<AdapterInfo> adapters = GetAdapterInfos();
    // Reset before the assertions, since a failed one returns at once and this test has no fixture
    // to clean up after it.
    D3D11Test::Reset();
    ASSERT_EQ(adapters.size(), 1u);
    ASSERT_EQ(adapters[0].outputs.size(), 2u);
    const DXGI_MODE_DESC &second = adapters[0].outputs[1].modes.at(0);
    EXPECT_EQ(adapters[0].outputs[0].modes.at(0).Width, 1920u);
    EXPECT_EQ(second.Width, 1280u);
    EXPECT_EQ(second.Height, 1024u);
}

TEST(AdapterInventory, TheBrandStringHasNoTrailingBlanks)
{
    const std::u16string brand = GetCpuBrandString();
    // The string may be empty, and back() must not be called on an empty string.
    if (!brand.empty()) {
        EXPECT_NE(brand.back(), u' ');
    }
}
