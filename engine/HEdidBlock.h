#pragma once

#include "StagecoreGlobal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Lumo {

// The fields of an EDID base block (128 bytes) that display discovery reads.
// Decoding is pure: the debug lines are returned, not written.
struct STAGECORE_EXPORT HEdidBlock {
    static constexpr int kSize = 128;

    static HEdidBlock Decode(const QByteArray &bytes);

    // Fewer than 128 bytes: nothing below was read.
    bool complete = false;
    bool headerValid = false;
    bool checksumValid = false;
    QString manufacturer;
    int productCode = 0;
    quint32 serialNumber = 0;
    int week = 0;
    // (stored byte + 1990) modulo 256: 2020 reads as 228.
    int year = 0;
    int version = 0;
    int revision = 0;
    int widthCm = 0;
    int heightCm = 0;
    double gamma = 0.0;
    // Image size of the first detailed timing.
    int widthMm = 0;
    int heightMm = 0;
    // "ABC12345678Week 12, Year 228" and its MD5 in lower-case hexadecimal.
    QString hardwareId;
    QString identity;
    QStringList debugLines;
};

// True with the image size and identity of a complete block with a valid header;
// writes the block's debug lines. A bad checksum still gives an identity.
STAGECORE_EXPORT bool ReadAndParseEdid(const QByteArray &edid, int &widthMm, int &heightMm, QString &identity);

} // namespace Lumo
