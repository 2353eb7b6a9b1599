/*
 * Turns the caller's element descriptions into a checked list of vertex elements with final byte
 * offsets. Create is the only way to make a layout: it refuses the whole list at the first
 * unsupported element, and the list does not change afterwards.
 */
#include "InputLayout.h"

#include "DeviceLog.h"
#include "FormatTable.h"

#include <new>

namespace D3D11Soft {

InputLayout::InputLayout(Device *device, std::vector<VertexElement> elements)
    : DeviceChild(device), elements_(std::move(elements))
{
}

HRESULT InputLayout::Create(Device *device, const D3D11_INPUT_ELEMENT_DESC *elements, UINT count, InputLayout **out)
{
    if (!elements || count == 0)
        return LogFailure(E_INVALIDARG, "CreateInputLayout: no elements");
    std::vector<VertexElement> list;
    // The end of the last element in each slot, so slots are packed independently of one another.
    UINT nextOffset[D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT] = {};
    for (UINT i = 0; i < count; ++i) {
        const D3D11_INPUT_ELEMENT_DESC &e = elements[i];
        const int size = ElementSize(e.Format);
        if (!e.SemanticName || size == 0 || e.InputSlot >= D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT
            || e.InputSlotClass != D3D11_INPUT_PER_VERTEX_DATA)
            return LogFailure(E_INVALIDARG, "CreateInputLayout: element {} (format {}, slot {}) is not supported", i,
                              int(e.Format), e.InputSlot);
        const UINT offset = e.AlignedByteOffset == D3D11_APPEND_ALIGNED_ELEMENT ? nextOffset[e.InputSlot]
                                                                                 : e.AlignedByteOffset;
        // An explicit offset moves the running end too. In one slot, an appended R32G32B32_FLOAT
        // lands at 0 and a following appended R32G32_FLOAT at 12, leaving the next at 20.
        nextOffset[e.InputSlot] = offset + size;
        list.push_back({e.SemanticName, e.SemanticIndex, e.Format, e.InputSlot, offset});
    }
    *out = new (std::nothrow) InputLayout(device, std::move(list));
    return *out ? S_OK : E_OUTOFMEMORY;
}

void *InputLayout::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, ID3D11DeviceChild, ID3D11InputLayout>(iid) ? static_cast<ID3D11InputLayout *>(this)
                                                                        : nullptr;
}

} // namespace D3D11Soft
