#include "SharedHandles.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace D3D11Soft {

namespace {

struct Table {
    std::mutex mutex;
    std::map<HANDLE, std::weak_ptr<TextureStorage>> entries;
    // Handles never repeat within a process, so a stale handle cannot open a newer texture.
    std::uintptr_t next = 0x40000000u;
};

Table &TheTable()
{
    static Table table;
    return table;
}

} // namespace

HANDLE SharedHandles::Register(const std::shared_ptr<TextureStorage> &storage)
{
    Table &table = TheTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    table.next += 4;
    HANDLE handle = reinterpret_cast<HANDLE>(table.next);
    table.entries[handle] = storage;
    return handle;
}

std::shared_ptr<TextureStorage> SharedHandles::Open(HANDLE handle)
{
    Table &table = TheTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    auto found = table.entries.find(handle);
    return found == table.entries.end() ? nullptr : found->second.lock();
}

void SharedHandles::Forget(HANDLE handle)
{
    Table &table = TheTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    table.entries.erase(handle);
}

} // namespace D3D11Soft
