/*
 * Checks, fills and rewrites buffers held as a plain byte vector. Create applies the size and
 * usage rules and is the way in, since the constructor is private and leaves the bytes empty.
 * update later writes into the same storage, whose size stays fixed at ByteWidth.
 */
#include "Buffer.h"

#include "DeviceLog.h"

#include <cstring>
#include <new>

namespace D3D11Soft {

Buffer::Buffer(Device *device, const D3D11_BUFFER_DESC &desc) : DeviceChild(device), desc_(desc) {}

HRESULT Buffer::Create(Device *device, const D3D11_BUFFER_DESC &desc, const D3D11_SUBRESOURCE_DATA *initialData,
                       Buffer **out)
{
    if (desc.ByteWidth == 0)
        return LogFailure(E_INVALIDARG, "CreateBuffer: zero size");
    if (desc.Usage == D3D11_USAGE_IMMUTABLE && !(initialData && initialData->pSysMem))
        return LogFailure(E_INVALIDARG, "CreateBuffer: immutable buffer of {} bytes without data", desc.ByteWidth);
    if ((desc.BindFlags & D3D11_BIND_CONSTANT_BUFFER) && desc.ByteWidth % 16 != 0)
        return LogFailure(E_INVALIDARG, "CreateBuffer: constant buffer of {} bytes is no multiple of 16",
                          desc.ByteWidth);
    auto *buffer = new (std::nothrow) Buffer(device, desc);
    if (!buffer)
        return E_OUTOFMEMORY;
    // resize zero-fills, so a buffer made without initial data reads as zeros.
    buffer->bytes_.resize(desc.ByteWidth);
    if (initialData && initialData->pSysMem)
        std::memcpy(buffer->bytes_.data(), initialData->pSysMem, desc.ByteWidth);
    *out = buffer;
    return S_OK;
}

void Buffer::GetType(D3D11_RESOURCE_DIMENSION *dimension)
{
    if (dimension)
        *dimension = D3D11_RESOURCE_DIMENSION_BUFFER;
}

void Buffer::GetDesc(D3D11_BUFFER_DESC *desc)
{
    if (desc)
        *desc = desc_;
}

void *Buffer::findInterface(REFIID iid)
{
    // ComObject::QueryInterface passes this on as a void pointer, so it must already point at the
    // interface the caller will use.
    if (IsOneOf<IUnknown, ID3D11DeviceChild, ID3D11Resource, ID3D11Buffer>(iid))
        return static_cast<ID3D11Buffer *>(this);
    return nullptr;
}

bool Buffer::update(const D3D11_BOX *box, const void *data)
{
    if (!data || desc_.Usage == D3D11_USAGE_IMMUTABLE)
        return false;
    std::size_t left = 0;
    std::size_t right = bytes_.size();
    if (box) {
        // right is exclusive, and data is read from its own start, not from left: in a 64-byte
        // buffer, a box with left 16 and right 32 puts the first 16 bytes of data at offset 16.
        if (box->left >= box->right || box->right > bytes_.size())
            return false;
        left = box->left;
        right = box->right;
    }
    std::memcpy(bytes_.data() + left, data, right - left);
    return true;
}

} // namespace D3D11Soft
