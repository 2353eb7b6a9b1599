/*
 * Fills one inventory by running WMI-style queries and copying the row properties into plain
 * structs. GetDeviceInfo calls the readers one after another through Timed; they share the
 * connection wmi_, so the caller connects first. The readers ignore the result of ExecQuery: a
 * failed query leaves its record or list at the defaults, which looks the same as a machine that
 * reports nothing. The board, BIOS, system and processor records hold one row's values, later rows
 * overwriting earlier ones, while memory modules and video controllers are collected as lists.
 */
#include "sysinfo/CDeviceHelper.h"

#include <cstdio>
#include <ctime>

#include <QString>

namespace {

// Runs read and prints how far std::clock advanced meanwhile, in raw clock ticks that are not
// divided by CLOCKS_PER_SEC. The format must hold exactly one %d, because the tick count is its
// single argument.
template <typename Reader>
auto Timed(const char *format, Reader read)
{
    const std::clock_t start = std::clock();
    auto record = read();
    std::printf(format, int(std::clock() - start));
    return record;
}

// The leading fourteen digits of a WMI date-time: year, then two each for
// month, day, hour, minute and second; a part that does not scan stays 0.
void ScanReleaseDate(const std::u16string &text, int16_t date[6])
{
    // "20230415103000.000000+000" scans to 2023, 4, 15, 10, 30, 0: the field widths split the
    // digits, and the fraction is left unread. Scanning stops at the first part that fails, so the
    // later parts keep what the caller put there; the zeros come from the fresh record.
    const std::string narrow = QString::fromStdU16String(text).toStdString();
    std::sscanf(narrow.c_str(), "%4hd%2hd%2hd%2hd%2hd%2hd", &date[0], &date[1], &date[2], &date[3], &date[4], &date[5]);
}

std::u16string WithoutTrailingBlanks(std::u16string text)
{
    // The empty test must come first, since back() on an empty string is undefined; a text of
    // blanks alone ends up empty. Tabs and blanks inside the text stay.
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

} // namespace

DeviceInventory CDeviceHelper::GetDeviceInfo()
{
    const std::clock_t start = std::clock();
    DeviceInventory inventory;
    inventory.baseBoard = Timed("GetBaseBoardInfo time: %d\r\n", [this] { return GetBaseBoardInfo(); });
    inventory.bios = Timed("GetBiosInfo time: %d\r\n", [this] { return GetBiosInfo(); });
    inventory.system = Timed("GetSystemInfo time: %d\r\n", [this] { return GetSystemInfo(); });
    inventory.cpu = Timed("GetCpuInfo time: %d\r\n", [this] { return GetCpuInfo(); });
    inventory.memory = Timed("GetPhysicalMemoryInfos time: %d\r\n", [this] { return GetPhysicalMemoryInfos(); });
    inventory.videoControllers =
        Timed("GetVideoControllerInfos time: %d\r\n", [this] { return GetVideoControllerInfos(); });
    // This total spans all six readers and the printing of their lines, so it can exceed the sum
    // of the single figures.
    std::printf("GetDeviceInfo time: %d\r\n", int(std::clock() - start));
    // Standard output may be fully buffered when it goes to a file or pipe; the flush makes the
    // timing lines appear now rather than at exit.
    std::fflush(stdout);
    return inventory;
}

BaseBoardInfo CDeviceHelper::GetBaseBoardInfo()
{
    BaseBoardInfo info;
    // The callback may capture info by reference because ExecQuery runs it before returning.
    wmi_.ExecQuery(u"SELECT * FROM Win32_BaseBoard", [&](uint64_t, CWmiClassHelper &row) {
        info.Manufacturer = row.GetString(u"Manufacturer");
        info.Product = row.GetString(u"Product");
        info.Version = row.GetString(u"Version");
    });
    return info;
}

BiosInfo CDeviceHelper::GetBiosInfo()
{
    BiosInfo info;
    wmi_.ExecQuery(u"SELECT * FROM Win32_BIOS", [&](uint64_t, CWmiClassHelper &row) {
        info.Manufacturer = row.GetString(u"Manufacturer");
        info.SMBIOSBIOSVersion = row.GetString(u"SMBIOSBIOSVersion");
        info.SerialNumber = row.GetString(u"SerialNumber");
        ScanReleaseDate(row.GetString(u"ReleaseDate"), info.ReleaseDate);
        // GetByte accepts a VT_UI1 value and gives 0 for anything else, so a version of 0 can also
        // mean that the property was absent.
        info.SystemBiosMajorVersion = row.GetByte(u"SystemBiosMajorVersion");
        info.SystemBiosMinorVersion = row.GetByte(u"SystemBiosMinorVersion");
        info.EmbeddedControllerMajorVersion = row.GetByte(u"EmbeddedControllerMajorVersion");
        info.EmbeddedControllerMinorVersion = row.GetByte(u"EmbeddedControllerMinorVersion");
    });
    return info;
}

SystemInfo CDeviceHelper::GetSystemInfo()
{
    SystemInfo info;
    // The SELECT list and the reads below must name the same properties: one that is read but not
    // selected comes back empty.
    wmi_.ExecQuery(u"SELECT SystemFamily,Manufacturer,SystemSKUNumber FROM Win32_ComputerSystem",
                   [&](uint64_t, CWmiClassHelper &row) {
                       info.SystemFamily = row.GetString(u"SystemFamily");
                       info.Manufacturer = row.GetString(u"Manufacturer");
                       info.SystemSKUNumber = row.GetString(u"SystemSKUNumber");
                   });
    // A second class supplies the name and version. The two queries are independent, so if one
    // fails the fields of the other are still filled.
    wmi_.ExecQuery(u"SELECT Name,Version FROM Win32_ComputerSystemProduct", [&](uint64_t, CWmiClassHelper &row) {
        info.Name = row.GetString(u"Name");
        info.Version = row.GetString(u"Version");
    });
    return info;
}

CpuInfo CDeviceHelper::GetCpuInfo()
{
    CpuInfo info;
    wmi_.ExecQuery(u"SELECT Name,MaxClockSpeed,NumberOfCores,ThreadCount FROM Win32_Processor",
                   [&](uint64_t, CWmiClassHelper &row) {
                       info.Name = row.GetString(u"Name");
                       // GetUnsignedInteger rather than GetUInt: unsigned 32-bit properties arrive
                       // in a VT_I4 variant, for which GetUInt would give 0.
                       info.MaxClockSpeed = uint32_t(row.GetUnsignedInteger(u"MaxClockSpeed"));
                       info.NumberOfCores = uint32_t(row.GetUnsignedInteger(u"NumberOfCores"));
                       info.ThreadCount = uint32_t(row.GetUnsignedInteger(u"ThreadCount"));
                   });
    // Processor names can be padded with blanks at the end. Trimming after the query also covers
    // the case of no row, where the name is simply empty.
    info.Name = WithoutTrailingBlanks(info.Name);
    return info;
}

PhysicalMemoryInfos CDeviceHelper::GetPhysicalMemoryInfos()
{
    PhysicalMemoryInfos infos;
    wmi_.ExecQuery(u"SELECT * FROM Win32_PhysicalMemory", [&](uint64_t, CWmiClassHelper &row) {
        PhysicalMemoryInfo m;
        const auto text = [&](const char16_t *name) { return row.GetString(name); };
        // Narrows to 32 bits, which suits the fields below but not Capacity.
        const auto number = [&](const char16_t *name) { return uint32_t(row.GetUnsignedInteger(name)); };
        m.BankLabel = text(u"BankLabel");
        m.Caption = text(u"Caption");
        m.CreationClassName = text(u"CreationClassName");
        m.Description = text(u"Description");
        m.DeviceLocator = text(u"DeviceLocator");
        m.Manufacturer = text(u"Manufacturer");
        m.Tag = text(u"Tag");
        m.Name = text(u"Name");
        m.PartNumber = text(u"PartNumber");
        m.SerialNumber = text(u"SerialNumber");
        // Read at full width: a module of 8 GiB has 8589934592 bytes, exactly 2 to the power 33,
        // and number() would cut that to 0.
        m.Capacity = row.GetUnsignedInteger(u"Capacity");
        m.Attributes = number(u"Attributes");
        m.ConfiguredClockSpeed = number(u"ConfiguredClockSpeed");
        m.ConfiguredVoltage = number(u"ConfiguredVoltage");
        m.DataWidth = number(u"DataWidth");
        m.FormFactor = number(u"FormFactor");
        m.MaxVoltage = number(u"MaxVoltage");
        m.MemoryType = number(u"MemoryType");
        m.MinVoltage = number(u"MinVoltage");
        m.SMBIOSMemoryType = number(u"SMBIOSMemoryType");
        m.Speed = number(u"Speed");
        m.TotalWidth = number(u"TotalWidth");
        m.TypeDetail = number(u"TypeDetail");
        m.Status = text(u"Status");
        m.Version = text(u"Version");
        m.SKU = text(u"SKU");
        m.Model = text(u"Model");
        m.OtherIdentifyingInfo = text(u"OtherIdentifyingInfo");
        // Two modules of 8 GiB add up to 17179869184 here. The sum grows in the same callback as
        // the list, so the two stay in step.
        infos.totalCapacity += m.Capacity;
        infos.modules.push_back(m);
    });
    return infos;
}

std::vector<VideoControllerInfo> CDeviceHelper::GetVideoControllerInfos()
{
    std::vector<VideoControllerInfo> infos;
    wmi_.ExecQuery(u"SELECT * FROM Win32_VideoController", [&](uint64_t, CWmiClassHelper &row) {
        VideoControllerInfo v;
        const auto text = [&](const char16_t *name) { return row.GetString(name); };
        // Keeps all 64 bits, unlike its namesake in the memory reader, so the narrower fields
        // below cast for themselves.
        const auto number = [&](const char16_t *name) { return row.GetUnsignedInteger(name); };
        v.Description = text(u"Description");
        v.AdapterCompatibility = text(u"AdapterCompatibility");
        v.AdapterDACType = text(u"AdapterDACType");
        v.DeviceID = text(u"DeviceID");
        v.DriverVersion = text(u"DriverVersion");
        v.InstalledDisplayDrivers = text(u"InstalledDisplayDrivers");
        v.Name = text(u"Name");
        v.PNPDeviceID = text(u"PNPDeviceID");
        v.VideoModeDescription = text(u"VideoModeDescription");
        v.VideoProcessor = text(u"VideoProcessor");
        v.AdapterRAM = number(u"AdapterRAM");
        // A 32-bit colour mode has 4294967296 colours, one more than a uint32_t can hold.
        v.CurrentNumberOfColors = number(u"CurrentNumberOfColors");
        v.CurrentBitsPerPixel = uint32_t(number(u"CurrentBitsPerPixel"));
        v.CurrentHorizontalResolution = uint32_t(number(u"CurrentHorizontalResolution"));
        v.CurrentNumberOfColumns = uint32_t(number(u"CurrentNumberOfColumns"));
        v.CurrentNumberOfRows = uint32_t(number(u"CurrentNumberOfRows"));
        v.CurrentRefreshRate = uint32_t(number(u"CurrentRefreshRate"));
        v.CurrentScanMode = uint32_t(number(u"CurrentScanMode"));
        v.CurrentVerticalResolution = uint32_t(number(u"CurrentVerticalResolution"));
        v.MaxRefreshRate = uint32_t(number(u"MaxRefreshRate"));
        v.MinRefreshRate = uint32_t(number(u"MinRefreshRate"));
        v.VideoArchitecture = uint16_t(number(u"VideoArchitecture"));
        v.VideoMemoryType = uint16_t(number(u"VideoMemoryType"));
        v.Availability = uint16_t(number(u"Availability"));
        infos.push_back(v);
    });
    return infos;
}
