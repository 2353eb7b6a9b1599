#pragma once

#include "DeviceChild.h"

#include <string>
#include <vector>

namespace D3D11Soft {

// One vertex attribute: where it sits in the vertex and how wide it is.
struct VertexElement {
    std::string semantic;
    UINT semanticIndex = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    UINT slot = 0;
    UINT offset = 0;
};

// How vertices are laid out in their buffers.
class InputLayout final : public DeviceChild<InputLayout, ID3D11InputLayout>
{
public:
    static HRESULT Create(Device *device, const D3D11_INPUT_ELEMENT_DESC *elements, UINT count, InputLayout **out);

    void *findInterface(REFIID iid);
    const std::vector<VertexElement> &elements() const { return elements_; }

private:
    InputLayout(Device *device, std::vector<VertexElement> elements);

    std::vector<VertexElement> elements_;
};

} // namespace D3D11Soft
