#pragma once

#include "DeviceChild.h"

#include <cstdint>
#include <vector>

namespace D3D11Soft {

// Vertex, index and constant buffers: bytes in CPU memory.
class Buffer final : public DeviceChild<Buffer, ID3D11Buffer>
{
public:
    static HRESULT Create(Device *device, const D3D11_BUFFER_DESC &desc, const D3D11_SUBRESOURCE_DATA *initialData,
                          Buffer **out);

    void GetType(D3D11_RESOURCE_DIMENSION *dimension) override;
    void GetDesc(D3D11_BUFFER_DESC *desc) override;
    void *findInterface(REFIID iid);

    // Writes data over the byte range [left, right) of the box, or the whole buffer.
    bool update(const D3D11_BOX *box, const void *data);
    const std::uint8_t *bytes() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

private:
    Buffer(Device *device, const D3D11_BUFFER_DESC &desc);

    D3D11_BUFFER_DESC desc_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace D3D11Soft
