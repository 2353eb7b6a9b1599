#pragma once

#include <memory>
#include <mutex>

namespace d3d11 {
class Device;
class Texture2D;
} // namespace d3d11

// The browser client's frame store: the one shared texture the page is painted
// into and the device it lives on. Guarded by `lock`, taken after the device lock.
struct HFrameBuffer {
    explicit HFrameBuffer(std::shared_ptr<d3d11::Device> frameDevice) : device(std::move(frameDevice)) {}

    std::mutex lock;
    std::shared_ptr<d3d11::Texture2D> texture;
    std::shared_ptr<d3d11::Device> device;
};
