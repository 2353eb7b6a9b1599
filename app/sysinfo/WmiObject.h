#pragma once

#include "sysinfo/WmiVariant.h"

#include <string>
#include <vector>

namespace Wmi {

// One result object of a query: its properties in order, system ones ("__CLASS"
// and the like) first.
class WmiObject
{
public:
    void Put(const std::u16string &name, const Variant &value, int32_t cimType);
    // False, with a null value, when there is no such property.
    bool Get(const std::u16string &name, Variant *value, int32_t *cimType) const;
    std::vector<std::u16string> GetNames(long flags) const;
    // Keeps the system properties and only the named others.
    void KeepOnly(const std::vector<std::u16string> &names);

private:
    struct Property {
        std::u16string name;
        Variant value;
        int32_t cimType;
    };
    static bool IsSystem(const std::u16string &name) { return name.rfind(u"__", 0) == 0; }
    std::vector<Property> properties_;
};

} // namespace Wmi
