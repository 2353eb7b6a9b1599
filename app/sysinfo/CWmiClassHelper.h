#pragma once

#include "sysinfo/WmiObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Typed reads of one query result object, which it does not own: valid only
// inside the query callback that hands it over. A property that is missing or
// of another type gives the reader's default.
class CWmiClassHelper
{
public:
    explicit CWmiClassHelper(const Wmi::WmiObject *object) : object_(object) {}

    uint16_t GetPropertyType(const std::u16string &name) const;
    bool GetBool(const std::u16string &name) const;
    int8_t GetChar(const std::u16string &name) const;
    uint8_t GetByte(const std::u16string &name) const;
    int16_t GetShort(const std::u16string &name) const;
    uint16_t GetUShort(const std::u16string &name) const;
    int32_t GetInt(const std::u16string &name) const;
    uint32_t GetUInt(const std::u16string &name) const;
    int64_t GetInt64(const std::u16string &name) const;
    uint64_t GetUInt64(const std::u16string &name) const;
    double GetDouble(const std::u16string &name) const;
    std::u16string GetString(const std::u16string &name) const;
    int64_t GetSignedInteger(const std::u16string &name) const;
    uint64_t GetUnsignedInteger(const std::u16string &name) const;
    std::vector<std::u16string> GetStringArray(const std::u16string &name) const;
    std::vector<int16_t> GetShortArray(const std::u16string &name) const;

    std::u16string GetClass() const { return GetString(u"__CLASS"); }
    std::u16string GetNamespace() const { return GetString(u"__NAMESPACE"); }
    std::u16string GetPath() const { return GetString(u"__PATH"); }
    std::u16string GetServer() const { return GetString(u"__SERVER"); }
    std::u16string GetRelPath() const { return GetString(u"__RELPATH"); }
    std::u16string GetDynasty() const { return GetString(u"__DYNASTY"); }
    std::u16string GetDerivation() const { return GetString(u"__DERIVATION"); }
    int32_t GetPropertyCount() const { return GetInt(u"__PROPERTY_COUNT"); }
    int32_t GetGenus() const { return GetInt(u"__GENUS"); }

    // "name = value" lines to the console, one per property.
    void DumpAll() const { Dump(Wmi::WBEM_FLAG_ALWAYS); }
    void DumpSystemProperties() const { Dump(Wmi::WBEM_FLAG_SYSTEM_ONLY); }
    void DumpNonSystemProperties() const { Dump(Wmi::WBEM_FLAG_NONSYSTEM_ONLY); }
    // The value as a dump writes it; empty for a type it does not write.
    static std::u16string FormatValue(const Wmi::Variant &value);

private:
    Wmi::Variant Read(const std::u16string &name, int32_t *cimType = nullptr) const;
    // The property's integer when its value has that variant type, else 0.
    template <typename Integer>
    Integer IntegerOf(const std::u16string &name, uint16_t variantType) const;
    void Dump(long flags) const;

    const Wmi::WmiObject *object_;
};
