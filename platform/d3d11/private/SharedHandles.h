#pragma once

#include "windows.h"

#include <memory>

namespace D3D11Soft {

class TextureStorage;

// The process-wide table from shared handle to the storage of a texture made
// in this process, so that its devices open the same storage. Entries do not
// keep the storage alive: a handle is good while some texture still uses it.
namespace SharedHandles {
void Register(HANDLE handle, const std::shared_ptr<TextureStorage> &storage);
std::shared_ptr<TextureStorage> Open(HANDLE handle);
void Forget(HANDLE handle);
}

} // namespace D3D11Soft
