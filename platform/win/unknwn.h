#pragma once

// The COM object model the device is written against: interface identities,
// reference counting and interface queries.

#include "windows.h"

// Interfaces and entry points stay visible across libraries: an object made in
// one library is used through these types everywhere else.
#define COM_VISIBLE __attribute__((visibility("default")))

typedef struct _GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
} GUID;

using IID = GUID;
using REFIID = const IID &;
using REFGUID = const GUID &;

constexpr bool operator==(const GUID &a, const GUID &b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
constexpr bool operator!=(const GUID &a, const GUID &b) { return !(a == b); }

// The identity of an interface type; specialised once per interface by
// DECLARE_INTERFACE_ID.
template<typename Interface>
struct InterfaceIdOf;

#define __uuidof(Interface) (InterfaceIdOf<Interface>::value)

// Identities are our own: they only have to be distinct inside this process.
#define DECLARE_INTERFACE_ID(Interface, serial)                                            \
    struct Interface;                                                                      \
    template<>                                                                             \
    struct InterfaceIdOf<Interface> {                                                      \
        static constexpr GUID value = {0x4c756d6fu, 0xd3d1u, (serial),                     \
                                       {0x9a, 0x51, 0x6c, 0x75, 0x6d, 0x61, 0x72, 0x69}};  \
    };                                                                                     \
    inline constexpr GUID IID_##Interface = InterfaceIdOf<Interface>::value


DECLARE_INTERFACE_ID(IUnknown, 0x0001);

struct COM_VISIBLE IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void **object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
