#pragma once

// The COM holders: Microsoft::WRL::ComPtr keeps one reference to a COM object
// and releases it when it lets go; SafeRelease releases a raw pointer field and
// clears it. Objects count their references themselves (AddRef, Release), so a
// holder only has to pair every reference it takes with one release.

#include "unknwn.h"

#include <cstddef>
#include <utility>

namespace Microsoft::WRL {

template<typename T>
class ComPtr
{
public:
    using InterfaceType = T;

    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Takes a reference of its own: the caller keeps the one it has.
    ComPtr(T *object) noexcept : pointer(object) { AddRefHeld(); }
    ComPtr(const ComPtr &other) noexcept : pointer(other.pointer) { AddRefHeld(); }
    ComPtr(ComPtr &&other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    template<typename U>
    ComPtr(const ComPtr<U> &other) noexcept : pointer(other.Get())
    {
        AddRefHeld();
    }
    ~ComPtr() { InternalRelease(); }

    ComPtr &operator=(ComPtr other) noexcept
    {
        Swap(other);
        return *this;
    }
    ComPtr &operator=(std::nullptr_t) noexcept
    {
        InternalRelease();
        return *this;
    }

    T *Get() const noexcept { return pointer; }
    T *operator->() const noexcept { return pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }

    // Where a creating call writes its new object; the slot must be empty.
    T **GetAddressOf() noexcept { return &pointer; }
    T *const *GetAddressOf() const noexcept { return &pointer; }
    // Releases what is held first, so the slot is empty for the call.
    T **ReleaseAndGetAddressOf() noexcept
    {
        InternalRelease();
        return &pointer;
    }

    // Another interface of the same object, through QueryInterface.
    template<typename U>
    HRESULT As(ComPtr<U> *other) const noexcept
    {
        if (!pointer)
            return E_POINTER;
        return pointer->QueryInterface(__uuidof(U), reinterpret_cast<void **>(other->ReleaseAndGetAddressOf()));
    }

    void Reset() noexcept { InternalRelease(); }
    // Takes over the caller's reference without adding one.
    void Attach(T *object) noexcept
    {
        InternalRelease();
        pointer = object;
    }
    // Hands the held reference to the caller, who must release it.
    T *Detach() noexcept { return std::exchange(pointer, nullptr); }
    void Swap(ComPtr &other) noexcept { std::swap(pointer, other.pointer); }

private:
    void AddRefHeld() const noexcept
    {
        if (pointer)
            pointer->AddRef();
    }
    void InternalRelease() noexcept
    {
        if (T *held = std::exchange(pointer, nullptr))
            held->Release();
    }

    T *pointer = nullptr;
};

template<typename T, typename U>
bool operator==(const ComPtr<T> &a, const ComPtr<U> &b) noexcept
{
    return a.Get() == b.Get();
}
template<typename T, typename U>
bool operator!=(const ComPtr<T> &a, const ComPtr<U> &b) noexcept
{
    return a.Get() != b.Get();
}

} // namespace Microsoft::WRL

// Releases a raw COM pointer field and clears it; nothing for a null one.
template<typename T>
void SafeRelease(T *&object) noexcept
{
    if (T *held = std::exchange(object, nullptr))
        held->Release();
}

// Every pointer of a fixed array of such fields.
template<typename T, std::size_t N>
void SafeRelease(T *(&objects)[N]) noexcept
{
    for (T *&object : objects)
        SafeRelease(object);
}
