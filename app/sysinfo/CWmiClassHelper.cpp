/*
 * Reads properties of one result object as C++ values and prints them as text. The readers fetch
 * through Read, which turns a missing object or property into a null variant, so that their type
 * tests then yield the default. Most accept exact variant types without converting;
 * GetSignedInteger and GetUnsignedInteger go by the declared CIM type instead and take any width.
 * Dump walks the property names and writes each value through FormatValue.
 */
#include "sysinfo/CWmiClassHelper.h"

#include "sysinfo/StringFileUtils.h"

#include <QString>

using namespace Wmi;

namespace {

bool IsSigned(int32_t cimType)
{
    return cimType == CIM_SINT8 || cimType == CIM_SINT16 || cimType == CIM_SINT32 || cimType == CIM_SINT64;
}

bool IsUnsigned(int32_t cimType)
{
    return cimType == CIM_UINT8 || cimType == CIM_UINT16 || cimType == CIM_UINT32 || cimType == CIM_UINT64;
}

std::u16string Quoted(const std::u16string &text)
{
    return u"\"" + text + u"\"";
}

std::u16string Decimal(int64_t value)
{
    return QString::number(value).toStdU16String();
}

// Covers text and signed integers of 2, 4 and 8 bytes. Another element type gives empty text,
// which shows as a gap between the commas of the array.
std::u16string FormatElement(const Variant &element)
{
    switch (element.type) {
    case VT_BSTR:
        return Quoted(element.text);
    case VT_I2:
    case VT_I4:
    case VT_I8:
        return Decimal(element.integer);
    default:
        return std::u16string();
    }
}

} // namespace

Variant CWmiClassHelper::Read(const std::u16string &name, int32_t *cimType) const
{
    Variant value;
    if (!object_ || !object_->Get(name, &value, cimType)) {
        // Resetting the type makes IsSigned and IsUnsigned fail for an absent property, whatever
        // the caller's variable held before.
        if (cimType)
            *cimType = CIM_EMPTY;
        return Variant::Null();
    }
    return value;
}

// The variant type must match exactly: a VT_I4 value read with VT_UI4 gives 0, not a converted
// number.
template <typename Integer>
Integer CWmiClassHelper::IntegerOf(const std::u16string &name, uint16_t variantType) const
{
    const Variant v = Read(name);
    return v.type == variantType ? Integer(v.integer) : Integer(0);
}

// The type of the variant, not the declared CIM type; a missing property looks the same as a null
// one.
uint16_t CWmiClassHelper::GetPropertyType(const std::u16string &name) const
{
    return Read(name).type;
}

bool CWmiClassHelper::GetBool(const std::u16string &name) const
{
    const Variant v = Read(name);
    // Any nonzero integer counts as true, which matters because COM stores true as -1.
    return v.type == VT_BOOL && v.integer != 0;
}

int8_t CWmiClassHelper::GetChar(const std::u16string &name) const
{
    return IntegerOf<int8_t>(name, VT_I1);
}

uint8_t CWmiClassHelper::GetByte(const std::u16string &name) const
{
    return IntegerOf<uint8_t>(name, VT_UI1);
}

int16_t CWmiClassHelper::GetShort(const std::u16string &name) const
{
    return IntegerOf<int16_t>(name, VT_I2);
}

uint16_t CWmiClassHelper::GetUShort(const std::u16string &name) const
{
    return IntegerOf<uint16_t>(name, VT_I2);
}

int32_t CWmiClassHelper::GetInt(const std::u16string &name) const
{
    return IntegerOf<int32_t>(name, VT_I4);
}

uint32_t CWmiClassHelper::GetUInt(const std::u16string &name) const
{
    return IntegerOf<uint32_t>(name, VT_UI4);
}

int64_t CWmiClassHelper::GetInt64(const std::u16string &name) const
{
    return IntegerOf<int64_t>(name, VT_I8);
}

uint64_t CWmiClassHelper::GetUInt64(const std::u16string &name) const
{
    return IntegerOf<uint64_t>(name, VT_UI8);
}

double CWmiClassHelper::GetDouble(const std::u16string &name) const
{
    const Variant v = Read(name);
    return v.type == VT_R4 || v.type == VT_R8 ? v.real : 0;
}

std::u16string CWmiClassHelper::GetString(const std::u16string &name) const
{
    const Variant v = Read(name);
    return v.type == VT_BSTR ? v.text : std::u16string();
}

int64_t CWmiClassHelper::GetSignedInteger(const std::u16string &name) const
{
    int32_t cimType = CIM_EMPTY;
    const Variant v = Read(name, &cimType);
    // The CIM type decides first, so a string property that happens to hold digits gives 0 rather
    // than a number.
    if (!IsSigned(cimType) || v.type == VT_NULL)
        return 0;
    // WMI delivers 64-bit integers as decimal text, hence the parsing; text that is not a number
    // gives 0.
    return v.type == VT_BSTR ? QString::fromStdU16String(v.text).toLongLong() : v.integer;
}

// Accepts any unsigned CIM width, whether it arrives as text or as an integer. The value
// 4294967295 is held in a VT_I4 as -1; going through 32 bits first restores it, while widening
// directly would give 18446744073709551615.
uint64_t CWmiClassHelper::GetUnsignedInteger(const std::u16string &name) const
{
    int32_t cimType = CIM_EMPTY;
    const Variant v = Read(name, &cimType);
    if (!IsUnsigned(cimType) || v.type == VT_NULL)
        return 0;
    if (v.type == VT_BSTR)
        return QString::fromStdU16String(v.text).toULongLong();
    // Unsigned 32-bit values travel in a signed 32-bit variant.
    return v.type == VT_I4 ? uint64_t(uint32_t(int32_t(v.integer))) : uint64_t(v.integer);
}

std::vector<std::u16string> CWmiClassHelper::GetStringArray(const std::u16string &name) const
{
    const Variant v = Read(name);
    std::vector<std::u16string> texts;
    // The type is the array flag combined with the element type, so an array of anything else, or
    // a single string, gives an empty list.
    if (v.type == (VT_ARRAY | VT_BSTR))
        for (const Variant &element : v.elements)
            texts.push_back(element.text);
    return texts;
}

std::vector<int16_t> CWmiClassHelper::GetShortArray(const std::u16string &name) const
{
    const Variant v = Read(name);
    std::vector<int16_t> values;
    if (v.type == (VT_ARRAY | VT_I2))
        for (const Variant &element : v.elements)
            values.push_back(int16_t(element.integer));
    return values;
}

std::u16string CWmiClassHelper::FormatValue(const Variant &value)
{
    // Arrays must be handled before the switch, because the added flag matches none of its cases.
    // Three VT_I2 elements give {1, 2, 3}, and no elements give {}.
    if (value.type & VT_ARRAY) {
        std::u16string text = u"{";
        for (std::size_t i = 0; i < value.elements.size(); ++i) {
            if (i > 0)
                text += u", ";
            text += FormatElement(value.elements[i]);
        }
        return text + u"}";
    }
    switch (value.type) {
    case VT_NULL:
        return u"NULL";
    case VT_BSTR:
        return Quoted(value.text);
    case VT_BOOL:
        return value.integer ? u"TRUE" : u"FALSE";
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_I8:
        return Decimal(value.integer);
    // The integer field is signed, so unsigned types are cast back before printing: a VT_UI8
    // holding -1 prints as 18446744073709551615.
    case VT_UI4:
        return QString::number(uint32_t(value.integer)).toStdU16String();
    case VT_UI8:
        return QString::number(quint64(value.integer)).toStdU16String();
    default:
        return std::u16string();
    }
}

void CWmiClassHelper::Dump(long flags) const
{
    if (!object_)
        return;
    for (const std::u16string &name : object_->GetNames(flags)) {
        const std::u16string line = name + u" = " + FormatValue(Read(name)) + u"\r\n";
        // The line goes in as an argument and not as the format, so a percent sign in a value is
        // printed as it stands.
        StringFileUtils::ConsolePrintW(u"%ls", QString::fromStdU16String(line).toStdWString().c_str());
    }
}
