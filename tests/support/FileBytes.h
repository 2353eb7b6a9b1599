#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as tests read, damage and compare them.
namespace FileBytes {

// The file's bytes; empty when it cannot be read.
QByteArray Of(const QString &path);
// Replaces the file's bytes; fails the test when they are not all written.
void Overwrite(const QString &path, const QByteArray &bytes);
// Bytes that read as nothing in particular, the same for the same seed.
QByteArray Random(int size, quint32 seed);

} // namespace FileBytes
