/*
 * Plain value structs that carry the inventory from the WMI readers to whoever uses it.
 * DeviceInventory gathers the others; since they own their strings and vectors, a copy stays valid
 * after the connection is closed.
 */
#pragma once

// The hardware inventory's records. Texts are UTF-16; a fresh record has empty
// texts and zero numbers.

#include <cstdint>
#include <string>
#include <vector>

struct BaseBoardInfo {
    std::u16string Manufacturer;
    std::u16string Product;
    std::u16string Version;
};

struct BiosInfo {
    std::u16string Manufacturer;
    std::u16string SMBIOSBIOSVersion;
    std::u16string SerialNumber;
    // year, month, day, hour, minute, second
    int16_t ReleaseDate[6] = {};
    // Wider than the single bytes that the BIOS reader stores here.
    uint32_t SystemBiosMajorVersion = 0;
    uint32_t SystemBiosMinorVersion = 0;
    uint32_t EmbeddedControllerMajorVersion = 0;
    uint32_t EmbeddedControllerMinorVersion = 0;
};

struct SystemInfo {
    std::u16string SystemFamily;
    std::u16string Manufacturer;
    std::u16string Name;
    std::u16string SystemSKUNumber;
    std::u16string Version;
};

struct CpuInfo {
    std::u16string Name;
    uint32_t MaxClockSpeed = 0;
    uint32_t NumberOfCores = 0;
    uint32_t ThreadCount = 0;
};

struct PhysicalMemoryInfo {
    std::u16string BankLabel, Caption, CreationClassName, Description, DeviceLocator, Manufacturer, Tag, Name,
        PartNumber, SerialNumber;
    // In bytes and 64 bits wide, as a module of 4 GiB already exceeds a uint32_t.
    uint64_t Capacity = 0;
    uint32_t Attributes = 0, ConfiguredClockSpeed = 0, ConfiguredVoltage = 0, DataWidth = 0, FormFactor = 0,
             MaxVoltage = 0, MemoryType = 0, MinVoltage = 0, SMBIOSMemoryType = 0, Speed = 0, TotalWidth = 0,
             TypeDetail = 0;
    std::u16string Status, Version, SKU, Model, OtherIdentifyingInfo;
};

// Whoever adds to modules must add its Capacity to totalCapacity as well; nothing here recomputes
// the sum.
struct PhysicalMemoryInfos {
    std::vector<PhysicalMemoryInfo> modules;
    uint64_t totalCapacity = 0;
};

struct VideoControllerInfo {
    std::u16string Description, AdapterCompatibility, AdapterDACType, DeviceID, DriverVersion, InstalledDisplayDrivers,
        Name, PNPDeviceID, VideoModeDescription, VideoProcessor;
    // The number of colours needs 64 bits: at 32 bits per pixel it is 4294967296.
    uint64_t AdapterRAM = 0, CurrentNumberOfColors = 0;
    uint32_t CurrentBitsPerPixel = 0, CurrentHorizontalResolution = 0, CurrentNumberOfColumns = 0,
             CurrentNumberOfRows = 0, CurrentRefreshRate = 0, CurrentScanMode = 0, CurrentVerticalResolution = 0,
             MaxRefreshRate = 0, MinRefreshRate = 0;
    uint16_t VideoArchitecture = 0, VideoMemoryType = 0, Availability = 0;
};

struct DeviceInventory {
    BaseBoardInfo baseBoard;
    BiosInfo bios;
    SystemInfo system;
    CpuInfo cpu;
    PhysicalMemoryInfos memory;
    // One entry per controller row, empty when the query fails or finds none.
    std::vector<VideoControllerInfo> videoControllers;
};
