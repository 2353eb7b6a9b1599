#pragma once

#include "PresentSink.h"

#include <QImage>

#include <mutex>

namespace D3D11Soft {

// Keeps a copy of the last frame presented, for tests.
class KeptFrameSink final : public PresentSink
{
public:
    void present(const TextureStorage &frame) override;
    QImage lastFrame() const;

private:
    mutable std::mutex mutex_;
    QImage frame_;
};

} // namespace D3D11Soft
