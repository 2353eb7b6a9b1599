/*
 * Answers for a fixed set of WMI classes with rows built from the kernel's files.
 * WmiProvider::Rows picks a builder by class name, and the builder reads its figures through
 * HSystemFiles and fills one WmiObject per board, processor package, memory module or graphics
 * card. Each row is made in the same order: system properties first, then the class's own, then
 * CountProperties, which needs the finished list. A figure that cannot be read or parsed travels
 * as an empty optional or empty text and ends as a null property, so the property itself is still
 * there. Nothing is cached between calls.
 */
#include "sysinfo/WmiProvider.h"

#include "HSystemFiles.h"

#include <QHostInfo>
#include <QMap>
#include <QRegularExpression>
#include <QtEndian>

#include <functional>
#include <map>

using Lumo::HSystemFiles;

namespace Wmi {

namespace {

const QString dmiFolder = QStringLiteral("class/dmi/id/");

std::u16string Wide(const QString &text)
{
    return text.toStdU16String();
}

// Empty text stands for "not available" throughout these builders, and this is where it becomes a
// null value.
Variant TextOrNull(const QString &text)
{
    return text.isEmpty() ? Variant::Null() : Variant::Text(Wide(text));
}

// WMI hands 64-bit integers over as decimal text, 32-bit and 16-bit unsigned
// ones in a signed 32-bit variant and 8-bit ones as a byte.
void PutUnsigned(WmiObject &object, const std::u16string &name, int32_t cimType, std::optional<uint64_t> value)
{
    // The property is put even without a value, so each row of a class has the same set of names
    // and the same property count.
    if (!value) {
        object.Put(name, Variant::Null(), cimType);
        return;
    }
    if (cimType == CIM_UINT64)
        object.Put(name, Variant::Text(Wide(QString::number(*value))), cimType);
    else if (cimType == CIM_UINT8)
        object.Put(name, Variant::Integer(VT_UI1, int64_t(*value & 0xFF)), cimType);
    else
        object.Put(name, Variant::Integer(VT_I4, int64_t(int32_t(uint32_t(*value)))), cimType);
}

void PutText(WmiObject &object, const std::u16string &name, const QString &text)
{
    object.Put(name, TextOrNull(text), CIM_STRING);
}

// Has to run before the other properties are put, because WmiObject keeps the order of insertion
// and system properties belong in front. With the key DeviceID="CPU0" the relative path of a
// processor is Win32_Processor.DeviceID="CPU0"; without a key it is the class name alone.
void PutSystemProperties(WmiObject &object, const QString &className, const QString &key)
{
    const QString server = QHostInfo::localHostName().toUpper();
    const QString relPath = key.isEmpty() ? className : className + '.' + key;
    object.Put(u"__GENUS", Variant::Integer(VT_I4, 2), CIM_SINT32);
    object.Put(u"__CLASS", Variant::Text(Wide(className)), CIM_STRING);
    object.Put(u"__SUPERCLASS", Variant::Null(), CIM_STRING);
    object.Put(u"__DYNASTY", Variant::Text(Wide(className)), CIM_STRING);
    object.Put(u"__RELPATH", Variant::Text(Wide(relPath)), CIM_STRING);
    // Holds the place among the system properties; CountProperties overwrites the 0 once the row
    // is complete.
    object.Put(u"__PROPERTY_COUNT", Variant::Integer(VT_I4, 0), CIM_SINT32);
    object.Put(u"__DERIVATION", Variant::Array(VT_BSTR, {}), CIM_STRING | CIM_FLAG_ARRAY);
    object.Put(u"__SERVER", Variant::Text(Wide(server)), CIM_STRING);
    object.Put(u"__NAMESPACE", Variant::Text(u"ROOT\\CIMV2"), CIM_STRING);
    object.Put(u"__PATH", Variant::Text(Wide("\\\\" + server + "\\ROOT\\CIMV2:" + relPath)), CIM_STRING);
}

// Counts only the properties that are not system ones, so it must come after the last of them. Put
// finds the existing entry and replaces its value without moving it.
void CountProperties(WmiObject &object)
{
    object.Put(u"__PROPERTY_COUNT",
               Variant::Integer(VT_I4, int64_t(object.GetNames(WBEM_FLAG_NONSYSTEM_ONLY).size())), CIM_SINT32);
}

QString Dmi(const QString &name)
{
    return HSystemFiles::ReadSysLine(dmiFolder + name);
}

// "5.17" gives 5 and 17.
std::pair<std::optional<uint64_t>, std::optional<uint64_t>> MajorMinor(const QString &release)
{
    // value() gives an empty string for a missing part, which fails to parse. "5" therefore yields
    // 5 and no minor number, and an empty release yields neither.
    const QStringList parts = release.split('.');
    bool majorOk = false;
    bool minorOk = false;
    const uint major = parts.value(0).toUInt(&majorOk);
    const uint minor = parts.value(1).toUInt(&minorOk);
    return {majorOk ? std::optional<uint64_t>(major) : std::nullopt,
            minorOk ? std::optional<uint64_t>(minor) : std::nullopt};
}

// The whole text has to be a number, otherwise there is no value; this tells an unreadable file
// from a real 0. With base 16 a leading "0x" is accepted, as in the PCI ids of sysfs.
std::optional<uint64_t> Number(const QString &text, int base = 10)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, base);
    return ok ? std::optional<uint64_t>(value) : std::nullopt;
}

// Shared frame of the classes that have a single row taken from the DMI folder. `fill` adds only
// the class's own properties; the system ones and the count are handled around it.
std::vector<WmiObject> DmiRow(const QString &className, const std::function<void(WmiObject &)> &fill)
{
    // Without DMI data the class is known but has no rows, rather than one row full of nulls.
    if (HSystemFiles::ListSys(QStringLiteral("class/dmi/id"), QStringLiteral("*")).isEmpty())
        return {};
    WmiObject object;
    PutSystemProperties(object, className, QString());
    fill(object);
    CountProperties(object);
    return {object};
}

std::vector<WmiObject> BaseBoards()
{
    return DmiRow(QStringLiteral("Win32_BaseBoard"), [](WmiObject &o) {
        PutText(o, u"Manufacturer", Dmi("board_vendor"));
        PutText(o, u"Product", Dmi("board_name"));
        PutText(o, u"SerialNumber", Dmi("board_serial"));
        PutText(o, u"Version", Dmi("board_version"));
    });
}

std::vector<WmiObject> Bioses()
{
    return DmiRow(QStringLiteral("Win32_BIOS"), [](WmiObject &o) {
        PutText(o, u"Manufacturer", Dmi("bios_vendor"));
        // A date that DmiDateToWmi cannot read comes back empty and is stored as null.
        o.Put(u"ReleaseDate", TextOrNull(QString::fromStdU16String(WmiProvider::DmiDateToWmi(Dmi("bios_date")))),
              CIM_DATETIME);
        PutText(o, u"SerialNumber", Dmi("product_serial"));
        PutText(o, u"SMBIOSBIOSVersion", Dmi("bios_version"));
        // Each release is a single "major.minor" text in sysfs but two properties here, and either
        // half may be null by itself.
        const auto bios = MajorMinor(Dmi("bios_release"));
        PutUnsigned(o, u"SystemBiosMajorVersion", CIM_UINT8, bios.first);
        PutUnsigned(o, u"SystemBiosMinorVersion", CIM_UINT8, bios.second);
        const auto controller = MajorMinor(Dmi("ec_firmware_release"));
        PutUnsigned(o, u"EmbeddedControllerMajorVersion", CIM_UINT8, controller.first);
        PutUnsigned(o, u"EmbeddedControllerMinorVersion", CIM_UINT8, controller.second);
    });
}

std::vector<WmiObject> ComputerSystems()
{
    return DmiRow(QStringLiteral("Win32_ComputerSystem"), [](WmiObject &o) {
        PutText(o, u"Manufacturer", Dmi("sys_vendor"));
        PutText(o, u"Name", QHostInfo::localHostName().toUpper());
        PutText(o, u"SystemFamily", Dmi("product_family"));
        PutText(o, u"SystemSKUNumber", Dmi("product_sku"));
    });
}

std::vector<WmiObject> ComputerSystemProducts()
{
    return DmiRow(QStringLiteral("Win32_ComputerSystemProduct"), [](WmiObject &o) {
        PutText(o, u"Name", Dmi("product_name"));
        PutText(o, u"Version", Dmi("product_version"));
    });
}

// The frequency driver's maximum, else the speed cpuinfo reports.
std::optional<uint64_t> MaxClockMHz(std::optional<uint64_t> maxKHz, const QString &cpuinfoMHz)
{
    // The driver reports kHz, so 4800000 becomes 4800, with any remainder cut off.
    if (maxKHz)
        return *maxKHz / 1000;
    bool ok = false;
    const double mhz = cpuinfoMHz.toDouble(&ok);
    // Adding 0.5 rounds to the nearest whole number, so "2903.998" gives 2904.
    return ok ? std::optional<uint64_t>(uint64_t(mhz + 0.5)) : std::nullopt;
}

// One row per processor package of cpuinfo, in the order they first appear.
std::vector<WmiObject> Processors()
{
    const QString cpuinfo = QString::fromUtf8(HSystemFiles::ReadProc(QStringLiteral("cpuinfo")));
    QStringList packages;
    QMap<QString, QMap<QString, QString>> fields;
    QMap<QString, int> logicalCount;
    // cpuinfo has one block per logical processor, with blank lines between them; lines holding
    // nothing but white space also separate blocks.
    for (const QString &block : cpuinfo.split(QRegularExpression("\\n\\s*\\n"), Qt::SkipEmptyParts)) {
        QMap<QString, QString> entry;
        for (const QString &line : block.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                entry.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        // Some platforms append a block about the machine as a whole. Counting it would add a
        // processor that does not exist.
        if (!entry.contains(QStringLiteral("processor")))
            continue;
        // Where no package is named, all logical processors are gathered in package "0" and give
        // one row.
        const QString package = entry.value(QStringLiteral("physical id"), QStringLiteral("0"));
        if (!packages.contains(package))
            packages.append(package);
        // Later blocks overwrite equal keys, so a package ends up with the fields of its last
        // logical processor, the current "cpu MHz" among them.
        fields[package].insert(entry);
        ++logicalCount[package];
    }
    // Read from the first logical processor only and used for every package.
    const std::optional<uint64_t> maxKHz =
        Number(HSystemFiles::ReadSysLine(QStringLiteral("devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")));
    std::vector<WmiObject> rows;
    for (int i = 0; i < packages.size(); ++i) {
        const QMap<QString, QString> &f = fields[packages[i]];
        WmiObject o;
        // Numbered by position and not by the kernel's id: packages 0 and 3 become CPU0 and CPU1.
        PutSystemProperties(o, QStringLiteral("Win32_Processor"), QStringLiteral("DeviceID=\"CPU%1\"").arg(i));
        const std::optional<uint64_t> maxMHz = MaxClockMHz(maxKHz, f.value(QStringLiteral("cpu MHz")));
        PutText(o, u"DeviceID", QStringLiteral("CPU%1").arg(i));
        PutUnsigned(o, u"MaxClockSpeed", CIM_UINT32, maxMHz);
        // cpuinfo trims the model name; WMI's often ends in blanks, which readers cut.
        PutText(o, u"Name", f.value(QStringLiteral("model name")));
        const std::optional<uint64_t> cores = Number(f.value(QStringLiteral("cpu cores")));
        // Without a "cpu cores" field the number of blocks stands in, so a package with 8 blocks
        // reports 8 cores. ThreadCount falls back on the same count.
        PutUnsigned(o, u"NumberOfCores", CIM_UINT32, cores ? cores : std::optional<uint64_t>(logicalCount[packages[i]]));
        const std::optional<uint64_t> siblings = Number(f.value(QStringLiteral("siblings")));
        PutUnsigned(o, u"ThreadCount", CIM_UINT32,
                    siblings ? siblings : std::optional<uint64_t>(logicalCount[packages[i]]));
        CountProperties(o);
        rows.push_back(o);
    }
    return rows;
}

// A memory device entry (SMBIOS structure type 17) of the firmware's tables.
struct MemoryDevice {
    QByteArray data;

    // The second byte of the structure gives the length of its formatted area, not counting the
    // strings behind it.
    int Length() const { return data.size() > 1 ? uchar(data[1]) : 0; }
    // Older firmware writes shorter structures, so a field counts as present only if it lies
    // wholly inside the formatted area. Reading past that would return string bytes as numbers,
    // and the check against the data's own size covers a truncated entry.
    bool Has(int offset, int size) const { return offset + size <= Length() && offset + size <= data.size(); }
    std::optional<uint64_t> Byte(int offset) const
    {
        return Has(offset, 1) ? std::optional<uint64_t>(uchar(data[offset])) : std::nullopt;
    }
    std::optional<uint64_t> Word(int offset) const
    {
        // The tables are little-endian and their fields need not be aligned, which is why
        // qFromLittleEndian reads from the raw bytes instead of a cast pointer.
        return Has(offset, 2) ? std::optional<uint64_t>(qFromLittleEndian<quint16>(data.constData() + offset))
                              : std::nullopt;
    }
    std::optional<uint64_t> DoubleWord(int offset) const
    {
        return Has(offset, 4) ? std::optional<uint64_t>(qFromLittleEndian<quint32>(data.constData() + offset))
                              : std::nullopt;
    }
    // Strings follow the formatted area, numbered from 1; 0 means none.
    QString String(int offset) const
    {
        const std::optional<uint64_t> index = Byte(offset);
        if (!index || *index == 0)
            return QString();
        // The strings are separated by zero bytes. With "DIMM 0" and "BANK 0" behind the formatted
        // area, the number 2 picks list entry 1, "BANK 0"; a number beyond the list gives an empty
        // text.
        const QList<QByteArray> strings = data.mid(Length()).split('\0');
        return QString::fromLatin1(strings.value(int(*index) - 1)).trimmed();
    }
    // Bytes, or nothing when no module sits in the slot or its size is unknown.
    std::optional<uint64_t> Capacity() const
    {
        const std::optional<uint64_t> size = Word(0x0C);
        if (!size || *size == 0 || *size == 0xFFFF)
            return std::nullopt;
        // 0x7FFF says that the size does not fit in this field and stands in MiB in the extended
        // one: 32768 there gives 32768 << 20 = 34359738368 bytes.
        if (*size == 0x7FFF) {
            const std::optional<uint64_t> extended = DoubleWord(0x1C);
            return extended ? std::optional<uint64_t>((*extended & 0x7FFFFFFF) << 20) : std::nullopt;
        }
        // The top bit selects the unit, KiB when set and MiB otherwise. 0x4000 gives 16384 << 20 =
        // 17179869184 bytes, 0x8200 gives 512 << 10 = 524288. The 64-bit type keeps these shifts
        // from overflowing.
        return (*size & 0x8000) ? (*size & 0x7FFF) << 10 : *size << 20;
    }
};

std::vector<WmiObject> PhysicalMemories()
{
    const QString entries = QStringLiteral("firmware/dmi/entries");
    std::vector<WmiObject> rows;
    for (const QString &entry : HSystemFiles::ListSys(entries, QStringLiteral("17-*"))) {
        const MemoryDevice device{HSystemFiles::ReadSys(entries + '/' + entry + QStringLiteral("/raw"))};
        // Entries too short for a header or of another type are passed over, and so are slots
        // without a usable capacity; a row thus always stands for a module with a known size.
        if (device.data.size() < 2 || uchar(device.data[0]) != 17 || !device.Capacity())
            continue;
        // Counts the rows made so far, so the tags run on without gaps even when empty slots lie
        // between the modules. The same tag serves as the key in the object's path and has to
        // match the Tag property.
        const QString tag = QStringLiteral("Physical Memory %1").arg(rows.size());
        WmiObject o;
        PutSystemProperties(o, QStringLiteral("Win32_PhysicalMemory"), QStringLiteral("Tag=\"%1\"").arg(tag));
        PutUnsigned(o, u"Attributes", CIM_UINT32, device.Byte(0x1B));
        PutText(o, u"BankLabel", device.String(0x11));
        PutUnsigned(o, u"Capacity", CIM_UINT64, device.Capacity());
        PutText(o, u"Caption", QStringLiteral("Physical Memory"));
        PutUnsigned(o, u"ConfiguredClockSpeed", CIM_UINT32, device.Word(0x20));
        PutUnsigned(o, u"ConfiguredVoltage", CIM_UINT32, device.Word(0x26));
        PutText(o, u"CreationClassName", QStringLiteral("Win32_PhysicalMemory"));
        PutUnsigned(o, u"DataWidth", CIM_UINT16, device.Word(0x0A));
        PutText(o, u"Description", QStringLiteral("Physical Memory"));
        PutText(o, u"DeviceLocator", device.String(0x10));
        PutUnsigned(o, u"FormFactor", CIM_UINT16, device.Byte(0x0E));
        PutText(o, u"Manufacturer", device.String(0x17));
        PutUnsigned(o, u"MaxVoltage", CIM_UINT32, device.Word(0x24));
        PutUnsigned(o, u"MemoryType", CIM_UINT16, uint64_t(0));
        PutUnsigned(o, u"MinVoltage", CIM_UINT32, device.Word(0x22));
        PutText(o, u"Name", QStringLiteral("Physical Memory"));
        PutText(o, u"PartNumber", device.String(0x1A));
        PutText(o, u"SerialNumber", device.String(0x18));
        PutUnsigned(o, u"SMBIOSMemoryType", CIM_UINT32, device.Byte(0x12));
        PutUnsigned(o, u"Speed", CIM_UINT32, device.Word(0x15));
        PutText(o, u"Tag", tag);
        PutUnsigned(o, u"TotalWidth", CIM_UINT16, device.Word(0x08));
        PutUnsigned(o, u"TypeDetail", CIM_UINT16, device.Word(0x13));
        CountProperties(o);
        rows.push_back(o);
    }
    return rows;
}

// The first connected connector's preferred mode, such as "1920x1080".
QSize ConnectedMode(const QString &card)
{
    const QString drm = QStringLiteral("class/drm");
    // The dash belongs to the pattern: "card1-*" finds the connectors of card1 but not those of
    // card10.
    for (const QString &connector : HSystemFiles::ListSys(drm, card + QStringLiteral("-*"))) {
        if (HSystemFiles::ReadSysLine(drm + '/' + connector + QStringLiteral("/status")) != QLatin1String("connected"))
            continue;
        const QStringList size = HSystemFiles::ReadSysLine(drm + '/' + connector + QStringLiteral("/modes")).split('x');
        // A connected connector whose mode does not split into two parts is passed over and the
        // next one is tried.
        if (size.size() == 2)
            return QSize(size[0].toInt(), size[1].toInt());
    }
    // A default QSize is invalid, which is how the caller recognises a card without a display and
    // leaves its mode properties null.
    return QSize();
}

std::vector<WmiObject> VideoControllers()
{
    const QString drm = QStringLiteral("class/drm");
    std::vector<WmiObject> rows;
    for (const QString &card : HSystemFiles::ListSys(drm, QStringLiteral("card*"))) {
        // The pattern also matches connectors such as "card0-HDMI-A-1", which are not cards of
        // their own.
        if (card.contains('-'))
            continue;
        const QString device = drm + '/' + card + QStringLiteral("/device/");
        QString driver;
        for (const QString &line : QString::fromUtf8(HSystemFiles::ReadSys(device + QStringLiteral("uevent"))).split('\n'))
            if (line.startsWith(QLatin1String("DRIVER=")))
                driver = line.mid(7).trimmed();
        const std::optional<uint64_t> vendor = Number(HSystemFiles::ReadSysLine(device + QStringLiteral("vendor")), 16);
        const std::optional<uint64_t> product = Number(HSystemFiles::ReadSysLine(device + QStringLiteral("device")), 16);
        // Numbering starts at 1 here, unlike the processors and memory modules, which start at 0.
        const QString deviceId = QStringLiteral("VideoController%1").arg(rows.size() + 1);
        const QSize mode = ConnectedMode(card);
        WmiObject o;
        PutSystemProperties(o, QStringLiteral("Win32_VideoController"), QStringLiteral("DeviceID=\"%1\"").arg(deviceId));
        PutText(o, u"AdapterCompatibility", driver);
        PutUnsigned(o, u"AdapterRAM", CIM_UINT32, Number(HSystemFiles::ReadSysLine(device + QStringLiteral("mem_info_vram_total"))));
        PutUnsigned(o, u"Availability", CIM_UINT16, uint64_t(3));
        // The depth is not read from the system: 32 bits are reported for every card with a mode,
        // and the colour count and description below are fixed to agree with it.
        PutUnsigned(o, u"CurrentBitsPerPixel", CIM_UINT32, mode.isValid() ? std::optional<uint64_t>(32) : std::nullopt);
        PutUnsigned(o, u"CurrentHorizontalResolution", CIM_UINT32,
                    mode.isValid() ? std::optional<uint64_t>(mode.width()) : std::nullopt);
        // 1 << 32 is 4294967296, one more than 32 bits can hold, hence the 64-bit type, which is
        // passed on as decimal text.
        PutUnsigned(o, u"CurrentNumberOfColors", CIM_UINT64,
                    mode.isValid() ? std::optional<uint64_t>(uint64_t(1) << 32) : std::nullopt);
        PutUnsigned(o, u"CurrentVerticalResolution", CIM_UINT32,
                    mode.isValid() ? std::optional<uint64_t>(mode.height()) : std::nullopt);
        PutText(o, u"Description", driver);
        PutText(o, u"DeviceID", deviceId);
        PutText(o, u"DriverVersion", HSystemFiles::ReadSysLine(QStringLiteral("module/") + driver + QStringLiteral("/version")));
        PutText(o, u"InstalledDisplayDrivers", driver);
        PutText(o, u"Name", driver);
        // Both ids are needed, otherwise the property is null. Each is padded to four hex digits:
        // 0x8086 and 0x46a6 give "PCI\VEN_8086&DEV_46A6".
        PutText(o, u"PNPDeviceID", vendor && product
                                       ? QStringLiteral("PCI\\VEN_%1&DEV_%2")
                                             .arg(*vendor, 4, 16, QChar('0'))
                                             .arg(*product, 4, 16, QChar('0'))
                                             .toUpper()
                                       : QString());
        PutText(o, u"VideoModeDescription",
                mode.isValid() ? QStringLiteral("%1 x %2 x 4294967296 colors").arg(mode.width()).arg(mode.height())
                               : QString());
        CountProperties(o);
        rows.push_back(o);
    }
    return rows;
}

} // namespace

// An unknown class gives no value at all, while a known class without hardware gives an empty
// list, so callers can tell the two apart. The class name is matched without regard to case.
std::optional<std::vector<WmiObject>> WmiProvider::Rows(const std::u16string &className)
{
    // Built once, at the first call; the keys must be lower case because the name is lowered
    // before the lookup. Only the builders are kept, so each call reads the files again.
    static const std::map<QString, std::function<std::vector<WmiObject>()>> classes = {
        {QStringLiteral("win32_baseboard"), BaseBoards},
        {QStringLiteral("win32_bios"), Bioses},
        {QStringLiteral("win32_computersystem"), ComputerSystems},
        {QStringLiteral("win32_computersystemproduct"), ComputerSystemProducts},
        {QStringLiteral("win32_processor"), Processors},
        {QStringLiteral("win32_physicalmemory"), PhysicalMemories},
        {QStringLiteral("win32_videocontroller"), VideoControllers},
    };
    const auto found = classes.find(QString::fromStdU16String(className).toLower());
    if (found == classes.end())
        return std::nullopt;
    return found->second();
}

// Expects month, day and year separated by slashes, the order in which the firmware gives its
// date. Anything that does not have three numeric parts returns an empty string.
std::u16string WmiProvider::DmiDateToWmi(const QString &dmiDate)
{
    const QStringList parts = dmiDate.split('/');
    if (parts.size() != 3)
        return std::u16string();
    bool monthOk = false;
    bool dayOk = false;
    bool yearOk = false;
    const int month = parts[0].toInt(&monthOk);
    const int day = parts[1].toInt(&dayOk);
    const int year = parts[2].toInt(&yearOk);
    if (!monthOk || !dayOk || !yearOk)
        return std::u16string();
    return Wide(QStringLiteral("%1%2%3000000.000000+000")
                    .arg(year, 4, 10, QChar('0'))
                    .arg(month, 2, 10, QChar('0'))
                    .arg(day, 2, 10, QChar('0')));
}

} // namespace Wmi
