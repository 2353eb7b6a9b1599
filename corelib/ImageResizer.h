#pragma once

#include "CorelibGlobal.h"

#include <QFuture>
#include <QObject>
#include <QSize>
#include <QString>

namespace Lumo {

// Writes a scaled copy of a picture on a pool thread. Every resizeImage call is
// answered by exactly one signal, emitted after the work by the thread that did
// it (a pool thread; the destroying thread when the resizer is destroyed before
// the pool started the work, since destruction waits for it):
// resizeFinished(true, target) when the copy is written; resizeFinished(false,
// target) when the picture was read but the copy could not be written (an
// earlier file at the target stays as it was); resizeFailed(reason) when there
// was nothing to write (unreadable source, empty target size). The copy keeps
// the source's format (PNG where Qt cannot write that format) and is stretched
// to the target size. Destroying the resizer waits for its running work.
class CORELIB_EXPORT ImageResizer : public QObject
{
    Q_OBJECT

public:
    explicit ImageResizer(QObject *parent = nullptr);
    ~ImageResizer() override;

    // Returns at once. `sourceSize` is the size the caller read; the picture is
    // read again here.
    virtual void resizeImage(const QString &source, const QString &target, const QSize &sourceSize,
                             const QSize &targetSize);

signals:
    void resizeFinished(bool ok, const QString &outputFile);
    void resizeFailed(const QString &error);

private:
    void Resize(const QString &source, const QString &target, const QSize &targetSize);

    QFuture<void> work_;
};

} // namespace Lumo
