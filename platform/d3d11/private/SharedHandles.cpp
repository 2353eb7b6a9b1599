/*
 * Maps shared handles to texture storage through one table behind a mutex. Registering a handle
 * again replaces its entry, and an entry whose storage is gone stays in the map until Forget
 * erases it.
 */
#include "SharedHandles.h"

#include <map>
#include <mutex>

namespace D3D11Soft {

namespace {

struct Table {
    std::mutex mutex;
    std::map<HANDLE, std::weak_ptr<TextureStorage>> entries;
};

Table &TheTable()
{
    static Table table;
    return table;
}

} // namespace

void SharedHandles::Register(HANDLE handle, const std::shared_ptr<TextureStorage> &storage)
{
    Table &table = TheTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    table.entries[handle] = storage;
}

std::shared_ptr<TextureStorage> SharedHandles::Open(HANDLE handle)
{
    Table &table = TheTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    auto found = table.entries.find(handle);
    // Null for an unknown handle and for expired storage alike; otherwise the caller becomes a
    // co-owner.
    return found == table.entries.end() ? nullptr : found->second.lock();
}

void SharedHandles::Forget(HANDLE handle)
{
    Table &table = TheTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    table.entries.erase(handle);
}

} // namespace D3D11Soft
