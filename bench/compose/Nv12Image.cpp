/*
 * Wraps NV12 bytes in a video frame and lets Qt convert them. The wrapper only borrows the array,
 * which works because the frame is gone before the function returns.
 */
#include "Nv12Image.h"

#include <QAbstractVideoBuffer>
#include <QVideoFrame>

namespace {

// The frame's bytes as a video buffer Qt can map.
class BorrowedBuffer : public QAbstractVideoBuffer {
public:
    BorrowedBuffer(const QByteArray &bytes, int bytesPerLine)
        : QAbstractVideoBuffer(NoHandle), bytes(bytes), bytesPerLine(bytesPerLine)
    {
    }

    MapMode mapMode() const override { return mode; }

    uchar *map(MapMode requested, int *numBytes, int *lineBytes) override
    {
        mode = requested;
        *numBytes = int(bytes.size());
        *lineBytes = bytesPerLine;
        // map() has to return a writable pointer; constData() avoids a detach, which would copy
        // the bytes.
        return reinterpret_cast<uchar *>(const_cast<char *>(bytes.constData()));
    }

    void unmap() override { mode = NotMapped; }

private:
    const QByteArray &bytes;
    int bytesPerLine;
    MapMode mode = NotMapped;
};

} // namespace

QImage Nv12Image(const QByteArray &nv12, const QSize &size)
{
    // The frame owns the buffer and deletes it. Rows are width bytes apart, without padding.
    return QVideoFrame(new BorrowedBuffer(nv12, size.width()), size, QVideoFrame::Format_NV12).image();
}
