/*
 * Decodes an EDID base block into plain fields and derives a monitor identity from them. Decode
 * checks the length first, then reads the image size, then checks the header, and stops at the
 * first check that fails. ReadAndParseEdid wraps it for callers that need only size and identity,
 * and logs the collected lines.
 */
#include "HEdidBlock.h"

#include <QCryptographicHash>
#include <QDebug>

#include <algorithm>
#include <iterator>

namespace Lumo {

namespace {

const unsigned char kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Bit 7 first, as byte 35 lists them.
const char *const kEstablishedTimings[8] = {"720x400 @ 70Hz", "720x400 @ 88Hz", "640x480 @ 60Hz", "640x480 @ 67Hz",
                                            "640x480 @ 72Hz", "640x480 @ 75Hz", "800x600 @ 56Hz", "800x600 @ 60Hz"};

// Three letters are packed in five bits each, with 1 for A. Bytes 0x04 and 0x43 hold 1, 2 and 3,
// which gives "ABC".
QString Manufacturer(unsigned char first, unsigned char second)
{
    const QChar letters[3] = {QChar(0x40 + (first >> 2)), QChar(0x40 + (((first & 3) << 3) | (second >> 5))),
                              QChar(0x40 + (second & 0x1F))};
    return QString(letters, 3);
}

} // namespace

HEdidBlock HEdidBlock::Decode(const QByteArray &bytes)
{
    HEdidBlock block;
    if (bytes.size() < kSize)
        return block;
    // char may be signed, so without the cast 0xFF could read as -1 and spoil the sums and shifts.
    const auto at = [&bytes](int i) { return static_cast<unsigned char>(bytes[i]); };
    block.complete = true;
    // Byte 68 holds the high four bits of both sizes. With 0x21 there, 0x08 in byte 66 and 0x24 in
    // byte 67, the image is 520 x 292 mm.
    block.widthMm = ((at(68) & 0xF0) << 4) + at(66);
    block.heightMm = ((at(68) & 0x0F) << 8) + at(67);
    block.headerValid = std::equal(std::begin(kHeader), std::end(kHeader), bytes.constBegin(),
                                   [](unsigned char want, char got) { return want == static_cast<unsigned char>(got); });
    if (!block.headerValid) {
        block.debugLines << "Invalid EDID header.";
        return block;
    }
    block.manufacturer = Manufacturer(at(8), at(9));
    block.productCode = at(10) * 256 + at(11);
    block.serialNumber = quint32(at(12)) << 24 | quint32(at(13)) << 16 | quint32(at(14)) << 8 | quint32(at(15));
    block.week = at(16);
    block.year = (at(17) + 1990) % 256;
    block.version = at(18);
    block.revision = at(19);
    block.widthCm = at(21);
    block.heightCm = at(22);
    // A stored 120 reads as gamma 2.2.
    block.gamma = (at(23) + 100) / 100.0;
    block.hardwareId = block.manufacturer + QString::number(block.productCode) + QString::number(block.serialNumber)
        + QStringLiteral("Week %1, Year %2").arg(block.week).arg(block.year);
    // The identity hashes this exact text, so a change to its parts or their format gives every
    // monitor a new identity.
    block.identity = QString::fromLatin1(
        QCryptographicHash::hash(block.hardwareId.toUtf8(), QCryptographicHash::Md5).toHex());
    int sum = 0;
    for (int i = 0; i < kSize; ++i)
        sum += at(i);
    // The sum includes the checksum byte, which brings the total of a good block to a multiple of
    // 256.
    block.checksumValid = sum % 256 == 0;

    QStringList &lines = block.debugLines;
    lines << "Manufacturer ID: " + block.manufacturer << "Product Code: " + QString::number(block.productCode)
          << "Serial Number: " + QString::number(block.serialNumber)
          << QStringLiteral("Manufacture Date: Week %1 Year %2").arg(block.week).arg(block.year)
          << "HardwareId " + block.hardwareId << "toHex HardwareId " + block.identity
          << QStringLiteral("EDID Version: %1.%2").arg(block.version).arg(block.revision)
          << QStringLiteral("Display Size: %1cm x %2cm").arg(block.widthCm).arg(block.heightCm)
          << "Gamma: " + QString::number(block.gamma) << "Supported Timings:";
    for (int bit = 7; bit >= 0; --bit) {
        // Bit 7 maps to entry 0. A byte of 0x21 lists entries 2 and 7, "640x480 @ 60Hz" and
        // "800x600 @ 60Hz".
        if (at(35) & (1 << bit))
            lines << kEstablishedTimings[7 - bit];
    }
    lines << (block.checksumValid ? "EDID checksum is valid." : "EDID checksum is invalid.");
    return block;
}

bool ReadAndParseEdid(const QByteArray &edid, int &widthMm, int &heightMm, QString &identity)
{
    const HEdidBlock block = HEdidBlock::Decode(edid);
    for (const QString &line : block.debugLines)
        qDebug().noquote() << line;
    if (!block.complete)
        return false;
    widthMm = block.widthMm;
    heightMm = block.heightMm;
    // The sizes are already handed out here, even for a bad header; identity is left untouched.
    if (!block.headerValid)
        return false;
    identity = block.identity;
    return true;
}

} // namespace Lumo
