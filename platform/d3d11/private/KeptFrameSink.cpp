/*
 * Stores the newest presented frame as an image; the slice is read before locking, so readers wait
 * only briefly.
 */
#include "KeptFrameSink.h"

#include "TextureImage.h"

namespace D3D11Soft {

void KeptFrameSink::present(const TextureStorage &frame)
{
    const QImage copy = SliceImage(frame, 0);
    std::lock_guard<std::mutex> guard(mutex_);
    frame_ = copy;
}

QImage KeptFrameSink::lastFrame() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return frame_;
}

} // namespace D3D11Soft
