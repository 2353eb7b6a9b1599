#pragma once

#include "unknwn.h"

#include <atomic>
#include <utility>

namespace D3D11Soft {

// Reference counting and interface queries for an object implementing several
// interfaces. Derived supplies findInterface(iid), returning the matching base
// pointer or null.
template<typename Derived, typename... Interfaces>
class ComObject : public Interfaces...
{
public:
    HRESULT QueryInterface(REFIID iid, void **object) final
    {
        if (!object)
            return E_POINTER;
        *object = static_cast<Derived *>(this)->findInterface(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        const ULONG left = --refs_;
        if (left == 0)
            delete static_cast<Derived *>(this);
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    ComObject(const ComObject &) = delete;
    ComObject &operator=(const ComObject &) = delete;

private:
    std::atomic<ULONG> refs_{1};
};

// True when iid names Interface or one of the bases listed after it.
template<typename... Interfaces>
bool IsOneOf(REFIID iid)
{
    return ((iid == __uuidof(Interfaces)) || ...);
}

// An owned reference: adds one on copy, releases one on destruction.
template<typename T>
class ComRef
{
public:
    ComRef() = default;
    explicit ComRef(T *object, bool addRef = true) : object_(object)
    {
        if (object_ && addRef)
            object_->AddRef();
    }
    ComRef(const ComRef &other) : ComRef(other.object_) {}
    ComRef(ComRef &&other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComRef &operator=(ComRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComRef()
    {
        if (object_)
            object_->Release();
    }

    T *get() const { return object_; }
    T *operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Hands out a new reference, as Get... calls of the API do.
    T *addRefed() const
    {
        if (object_)
            object_->AddRef();
        return object_;
    }

private:
    T *object_ = nullptr;
};

// Stores a new reference to object in *out; a null out is ignored.
template<typename T>
void HandOut(T *object, T **out)
{
    if (!out)
        return;
    if (object)
        object->AddRef();
    *out = object;
}

} // namespace D3D11Soft
