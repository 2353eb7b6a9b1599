#pragma once

#include "windows.h"

#include <memory>

namespace D3D11Soft {

class TextureStorage;

// The process-wide table from shared handle to texture storage. Entries do not
// keep the storage alive: a handle is good while some texture still uses it.
namespace SharedHandles {
HANDLE Register(const std::shared_ptr<TextureStorage> &storage);
std::shared_ptr<TextureStorage> Open(HANDLE handle);
void Forget(HANDLE handle);
}

} // namespace D3D11Soft
