/*
 * Shares objects by a count kept inside the object itself: CefRefPtr raises and lowers it, and the
 * object deletes itself when it falls to zero. A class names itself in IMPLEMENT_REFCOUNTING,
 * which supplies the overrides and a CefRefCount that starts at 0. The first CefRefPtr brings that
 * to 1, so putting a new object into one is all it takes to own it.
 */
#pragma once

#include <atomic>
#include <utility>

// Reference counting the way the browser layer's objects share themselves: an
// object lives while a CefRefPtr holds it and deletes itself with the last one.
// Interfaces derive virtually from CefBaseRefCounted, so a class that
// implements several of them has one count.
class CefBaseRefCounted
{
public:
    virtual void AddRef() const = 0;
    virtual bool Release() const = 0;
    virtual bool HasOneRef() const = 0;
    virtual bool HasAtLeastOneRef() const = 0;

protected:
    // Protected, so that a holder of the interface cannot delete the object past its count, and
    // virtual, so that deletion reaches the derived class.
    virtual ~CefBaseRefCounted() = default;
};

// The atomic counter behind IMPLEMENT_REFCOUNTING.
class CefRefCount
{
public:
    // Relaxed order is enough, since a new reference is made from one already held. Release
    // carries the ordering: the thread that deletes sees what the others wrote before they let go.
    void AddRef() const { m_count.fetch_add(1, std::memory_order_relaxed); }
    // True when this was the last reference.
    bool Release() const { return m_count.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    bool HasOneRef() const { return m_count.load(std::memory_order_acquire) == 1; }
    bool HasAtLeastOneRef() const { return m_count.load(std::memory_order_acquire) >= 1; }

private:
    mutable std::atomic<int> m_count{0};
};

// Put it last in the class: it leaves the access at private, and the semicolon after its use ends
// the m_refCount declaration. ClassName must be the class that contains it.
#define IMPLEMENT_REFCOUNTING(ClassName)                                                                              \
public:                                                                                                              \
    void AddRef() const override { m_refCount.AddRef(); }                                                            \
    bool Release() const override                                                                                    \
    {                                                                                                                \
        if (!m_refCount.Release())                                                                                   \
            return false;                                                                                            \
        delete static_cast<const ClassName *>(this);                                                                 \
        return true;                                                                                                 \
    }                                                                                                                \
    bool HasOneRef() const override { return m_refCount.HasOneRef(); }                                               \
    bool HasAtLeastOneRef() const override { return m_refCount.HasAtLeastOneRef(); }                                 \
                                                                                                                     \
private:                                                                                                             \
    CefRefCount m_refCount

// A strong reference to a reference-counted object.
template <class T>
class CefRefPtr
{
public:
    CefRefPtr() = default;
    CefRefPtr(std::nullptr_t) {}
    // Implicit, so a function returning a CefRefPtr can simply return a new object. Wrapping the
    // same raw pointer twice is fine, because both wrappers use the object's own count.
    CefRefPtr(T *object) : m_object(object) { AddRef(); }
    CefRefPtr(const CefRefPtr &other) : m_object(other.m_object) { AddRef(); }
    // Lets a pointer to an implementing class become one to its interface; compiles only where U*
    // converts to T*.
    template <class U>
    CefRefPtr(const CefRefPtr<U> &other) : m_object(other.get()) { AddRef(); }
    // Takes over the reference without touching the count; the source becomes null, so its
    // destructor releases nothing.
    CefRefPtr(CefRefPtr &&other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~CefRefPtr() { ReleaseHeld(); }

    // The parameter is already a copy or a moved value, so the swap leaves the old object in it,
    // to be released when the parameter goes. Assigning a pointer to itself takes the count from 1
    // to 2 and back to 1, never to 0.
    CefRefPtr &operator=(CefRefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Borrowed: the count is not raised, so the result is good only while some CefRefPtr holds the
    // object.
    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    T &operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const CefRefPtr &other) const { return m_object == other.m_object; }
    bool operator!=(const CefRefPtr &other) const { return m_object != other.m_object; }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_object != nullptr; }

private:
    void AddRef()
    {
        if (m_object)
            m_object->AddRef();
    }
    void ReleaseHeld()
    {
        if (m_object)
            m_object->Release();
    }

    T *m_object = nullptr;
};
