#include "HFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Lumo {

bool HFileWriter::WriteWhole(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile::commit() misses a short write that only flush() reports
    // (file size limit, full disk), and would replace the old file with a part of the new one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Lumo
