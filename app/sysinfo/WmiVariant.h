#pragma once

// The value of one WMI property as the WMI readers see it: a variant type code,
// the property's CIM type and the value. Type codes keep their Windows numbers,
// since the readers and dumps decide by them.

#include <cstdint>
#include <string>
#include <vector>

namespace Wmi {

enum VariantType : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_ARRAY = 0x2000,
};

enum CimType : int32_t {
    CIM_EMPTY = 0,
    CIM_SINT16 = 2,
    CIM_SINT32 = 3,
    CIM_REAL32 = 4,
    CIM_REAL64 = 5,
    CIM_STRING = 8,
    CIM_BOOLEAN = 11,
    CIM_SINT8 = 16,
    CIM_UINT8 = 17,
    CIM_UINT16 = 18,
    CIM_UINT32 = 19,
    CIM_SINT64 = 20,
    CIM_UINT64 = 21,
    CIM_DATETIME = 101,
    CIM_FLAG_ARRAY = 0x2000,
};

// Name lists of GetNames.
enum NameFlags : long {
    WBEM_FLAG_ALWAYS = 0,
    WBEM_FLAG_SYSTEM_ONLY = 48,
    WBEM_FLAG_NONSYSTEM_ONLY = 64,
};

struct Variant {
    uint16_t type = VT_NULL;
    int64_t integer = 0;
    double real = 0;
    std::u16string text;
    std::vector<Variant> elements; // with VT_ARRAY: each element has the base type

    static Variant Null() { return Variant(); }
    static Variant Text(const std::u16string &value) { return Variant{VT_BSTR, 0, 0, value, {}}; }
    static Variant Integer(uint16_t type, int64_t value) { return Variant{type, value, 0, {}, {}}; }
    static Variant Bool(bool value) { return Variant{VT_BOOL, value ? -1 : 0, 0, {}, {}}; }
    static Variant Array(uint16_t elementType, std::vector<Variant> values)
    {
        return Variant{uint16_t(VT_ARRAY | elementType), 0, 0, {}, std::move(values)};
    }
};

} // namespace Wmi
