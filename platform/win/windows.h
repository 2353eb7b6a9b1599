/*
 * Maps Windows names for integers, handles, result codes and small structs onto standard C++
 * types. The window, monitor and module handles point to different incomplete structs, so the
 * compiler refuses to mix them up, while HANDLE is a plain void pointer. Result codes carry
 * failure in their sign, which SUCCEEDED and FAILED test.
 */
#pragma once

// The Windows types the code is written against, declared for Linux.
// Widths follow the Windows ABI where files or peers depend on them (LONG is 32 bit).

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using BOOL = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using FLOAT = float;
using SIZE_T = std::size_t;
using UINT64 = std::uint64_t;
using UINT8 = std::uint8_t;
using INT64 = std::int64_t;
using LPCSTR = const char *;
using LPCWSTR = const wchar_t *;
using WCHAR = wchar_t;
using HRESULT = std::int32_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using HANDLE = void *;
using HWND = struct HWND__ *;
using HMONITOR = struct HMONITOR__ *;
using HMODULE = struct HMODULE__ *;

// Codes with the top bit set become negative: 0x80004005 turns into -2147467259, which FAILED
// recognizes.
constexpr HRESULT MakeHResult(std::uint32_t code) { return static_cast<HRESULT>(code); }

#define S_OK ((HRESULT)0)
// Positive, so SUCCEEDED accepts it; telling it from S_OK takes a direct comparison.
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL MakeHResult(0x80004001u)
#define E_NOINTERFACE MakeHResult(0x80004002u)
#define E_POINTER MakeHResult(0x80004003u)
#define E_FAIL MakeHResult(0x80004005u)
#define E_OUTOFMEMORY MakeHResult(0x8007000Eu)
#define E_INVALIDARG MakeHResult(0x80070057u)
#define E_ACCESSDENIED MakeHResult(0x80070005u)
#define E_UNEXPECTED MakeHResult(0x8000FFFFu)
// This is 128, not a negative code, so FAILED does not catch it and callers must compare for it by
// name.
#define WAIT_ABANDONED ((HRESULT)0x80)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT;

typedef struct tagPOINTF {
    float x;
    float y;
} POINTF;

// Only the whole 64-bit value can be reached; there are no separate low and high halves.
typedef union _LARGE_INTEGER {
    LONGLONG QuadPart;
} LARGE_INTEGER;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE;

static_assert(sizeof(LONG) == 4, "LONG is 32 bit as on Windows");
static_assert(sizeof(RECT) == 16, "RECT is four 32-bit values");

#include "WinCursor.h"
