/*
 * Keeps a result row as a flat list of properties, found by walking it and comparing names without
 * ASCII case. The order of the first Put calls is the order GetNames reports, so whoever fills an
 * object puts the system properties first. A leading "__" alone decides what counts as a system
 * property.
 */
#include "sysinfo/WmiObject.h"

#include <algorithm>

namespace Wmi {

namespace {

bool SameName(const std::u16string &a, const std::u16string &b)
{
    // Property names compare without regard to ASCII case, as WQL does.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

// A name already present is overwritten in place, keeping its position and its first spelling.
void WmiObject::Put(const std::u16string &name, const Variant &value, int32_t cimType)
{
    for (Property &property : properties_) {
        if (SameName(property.name, name)) {
            property.value = value;
            property.cimType = cimType;
            return;
        }
    }
    properties_.push_back({name, value, cimType});
}

// Either output pointer may be null when the caller does not want that part.
bool WmiObject::Get(const std::u16string &name, Variant *value, int32_t *cimType) const
{
    for (const Property &property : properties_) {
        if (SameName(property.name, name)) {
            if (value)
                *value = property.value;
            if (cimType)
                *cimType = property.cimType;
            return true;
        }
    }
    if (value)
        *value = Variant::Null();
    if (cimType)
        *cimType = CIM_EMPTY;
    return false;
}

// Flag values other than the two tested here give all names.
std::vector<std::u16string> WmiObject::GetNames(long flags) const
{
    std::vector<std::u16string> names;
    for (const Property &property : properties_) {
        const bool system = IsSystem(property.name);
        if ((flags == WBEM_FLAG_SYSTEM_ONLY && !system) || (flags == WBEM_FLAG_NONSYSTEM_ONLY && system))
            continue;
        names.push_back(property.name);
    }
    return names;
}

// Names that match no property are ignored, and the survivors keep their order.
void WmiObject::KeepOnly(const std::vector<std::u16string> &names)
{
    properties_.erase(std::remove_if(properties_.begin(), properties_.end(),
                                     [&](const Property &property) {
                                         return !IsSystem(property.name) &&
                                                std::none_of(names.begin(), names.end(), [&](const std::u16string &n) {
                                                    return SameName(n, property.name);
                                                });
                                     }),
                      properties_.end());
}

} // namespace Wmi
