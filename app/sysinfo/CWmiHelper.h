#pragma once

#include "sysinfo/CWmiClassHelper.h"

#include <cstdint>
#include <functional>
#include <string>

// One connection to the "ROOT\CIMV2" namespace. Queries run synchronously on
// the calling thread; the callback gets each result object with its index.
class CWmiHelper
{
public:
    using Callback = std::function<void(uint64_t index, CWmiClassHelper &object)>;

    ~CWmiHelper() { Disconnect(); }

    bool Connect();
    void Disconnect();
    bool IsConnected() const { return connected_; }
    // "SELECT <properties or *> FROM <class>"; false when not connected, when the
    // text is no such query or when the class is not served.
    bool ExecQuery(const std::u16string &query, const Callback &callback);
    bool QueryClass(const std::u16string &className, const Callback &callback);

private:
    bool connected_ = false;
};
