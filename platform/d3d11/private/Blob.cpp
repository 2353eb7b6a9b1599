/*
 * Allocates byte blobs and resolves their interface ids.
 */
#include "Blob.h"

#include <new>

namespace D3D11Soft {

Blob *Blob::Create(const QByteArray &bytes)
{
    return new (std::nothrow) Blob(bytes);
}

void *Blob::findInterface(REFIID iid)
{
    // Cast before returning, since a void pointer cannot be adjusted later.
    return IsOneOf<IUnknown, ID3D10Blob>(iid) ? static_cast<ID3D10Blob *>(this) : nullptr;
}

} // namespace D3D11Soft
