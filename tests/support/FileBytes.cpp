/*
 * Reads, replaces and generates file contents as raw bytes, with no text conversion.
 */
#include "FileBytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace FileBytes {

QByteArray Of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QByteArray Random(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    // The seed fixes the generator's sequence, and bounded(256) yields 0 to 255, so a byte can
    // take any value, zero included.
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace FileBytes
