#pragma once

// The shapes of the performance-data calls: formatted values, their flags and
// the status codes the query answers with.

#include <cstdint>

constexpr uint32_t PDH_FMT_LONG = 0x100;
constexpr uint32_t PDH_FMT_DOUBLE = 0x200;
constexpr uint32_t PDH_FMT_LARGE = 0x400;

constexpr int32_t PDH_CSTATUS_VALID_DATA = 0;
constexpr int32_t PDH_MORE_DATA = int32_t(0x800007D2);
constexpr int32_t PDH_INVALID_ARGUMENT = int32_t(0xC0000BBD);
constexpr int32_t PDH_NO_DATA = int32_t(0x800007D5);

struct PDH_FMT_COUNTERVALUE {
    uint32_t CStatus = 0;
    union {
        int32_t longValue;
        double doubleValue;
        int64_t largeValue;
    };
    PDH_FMT_COUNTERVALUE() : largeValue(0) {}
};

struct PDH_FMT_COUNTERVALUE_ITEM {
    const char16_t *szName;
    PDH_FMT_COUNTERVALUE FmtValue;
};
