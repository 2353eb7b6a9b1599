#pragma once

// String and file helpers in three forms: narrow (A, bytes in a code page),
// wide (W, UTF-16 code units) and generic text (T, the wide form). Nothing in
// the program calls them; they are kept as a small library of their own.
// String arguments of the wide printf forms are the platform's wchar_t texts
// ("%ls"), as vswprintf reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace StringFileUtils {

using WString = std::u16string;
using TString = WString;

// Code pages: the locale's ("ANSI", UTF-8 on Debian) and UTF-8.
constexpr unsigned CodePageAnsi = 0;
constexpr unsigned CodePageUtf8 = 65001;

// Files.
std::string ReadFileToStringA(const std::string &path);
WString ReadFileToStringW(const WString &path);
bool WriteStringToFileA(const std::string &path, const std::string &text);
bool WriteStringToFileW(const WString &path, const WString &text);

// ASCII case, comparison, search, splitting and replacing.
std::string ToUpperA(const std::string &text);
WString ToUpperW(const WString &text);
std::string ToLowerA(const std::string &text);
WString ToLowerW(const WString &text);
int CompareA(const std::string &first, const std::string &second, bool caseSensitive);
int CompareW(const WString &first, const WString &second, bool caseSensitive);
// Index of the first match, -1 for none; an empty pattern matches at 0.
long long FindNoCaseA(const std::string &text, const std::string &pattern);
long long FindNoCaseW(const WString &text, const WString &pattern);
std::vector<std::string> SplitA(const std::string &text, const std::string &separator);
std::vector<WString> SplitW(const WString &text, const WString &separator);
// Replaces the first occurrence, searching from the text's beginning, until
// none is left ("aaa", "aa" -> "aba" gives "ababa"). Where the replacement
// holds the search text (that never ends), or a longer replacement is still
// found after as many replacements as the text had characters plus 256 (taken
// as never ending, though a few such texts would end much later), the text is
// replaced from left to right instead, each search going on after the last
// insert ("aXa", "a" -> "aa" gives "aaXaa"). An empty search text leaves the
// text as it is.
std::string &ReplaceAllA(std::string &text, const std::string &search, const std::string &replacement,
                         bool caseSensitive = true);
WString &ReplaceAllW(WString &text, const WString &search, const WString &replacement, bool caseSensitive = true);

// printf-style formatting; the debugger form writes to standard error, the
// console form UTF-8 to standard output.
std::string FormatStringA(const char *format, ...) __attribute__((format(printf, 1, 2)));
WString FormatStringW(const char16_t *format, ...);
void DebugPrintA(const char *format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrintW(const char16_t *format, ...);
void ConsolePrintW(const char16_t *format, ...);

// The system's text for an error number; empty for a number it does not know.
std::string GetErrorMessageA(unsigned messageId, unsigned languageId = 0);
WString GetErrorMessageW(unsigned messageId, unsigned languageId = 0);

// Characters of a UTF-8 text (a byte-order mark counts none), -1 when invalid.
int Utf8Length(const std::string &text);

struct ByteSizeResult {
    double value = 0;
    int32_t unitCode = 0;
    WString unitName;
    WString text;
};
// Unit codes 15-28 are "B" to "XB", 1-14 "b" to "Xb"; target 0 picks a byte unit.
ByteSizeResult FormatByteSize(double value, int sourceUnit, int targetUnit, bool appendUnit, bool blankBeforeUnit,
                              int integerDigits, int decimals);

// Code pages.
WString MultiByteToWide(unsigned codePage, const std::string &text);
std::string WideToMultiByte(unsigned codePage, const WString &text);
inline WString AnsiToWide(const std::string &text) { return MultiByteToWide(CodePageAnsi, text); }
inline WString Utf8ToWide(const std::string &text) { return MultiByteToWide(CodePageUtf8, text); }
inline std::string WideToAnsi(const WString &text) { return WideToMultiByte(CodePageAnsi, text); }
inline std::string WideToUtf8(const WString &text) { return WideToMultiByte(CodePageUtf8, text); }
inline std::string AnsiToUtf8(const std::string &text) { return WideToUtf8(AnsiToWide(text)); }
inline std::string Utf8ToAnsi(const std::string &text) { return WideToAnsi(Utf8ToWide(text)); }

// The generic-text forms are the wide ones.
inline TString ReadFileToStringT(const TString &path) { return ReadFileToStringW(path); }
inline bool WriteStringToFileT(const TString &path, const TString &text) { return WriteStringToFileW(path, text); }
inline TString ToUpperT(const TString &text) { return ToUpperW(text); }
inline TString ToLowerT(const TString &text) { return ToLowerW(text); }
inline int CompareT(const TString &a, const TString &b, bool caseSensitive) { return CompareW(a, b, caseSensitive); }
inline long long FindNoCaseT(const TString &text, const TString &pattern) { return FindNoCaseW(text, pattern); }
inline std::vector<TString> SplitT(const TString &text, const TString &separator) { return SplitW(text, separator); }
inline TString &ReplaceAllT(TString &text, const TString &search, const TString &replacement, bool caseSensitive = true)
{
    return ReplaceAllW(text, search, replacement, caseSensitive);
}
template <typename... Args>
TString FormatStringT(const char16_t *format, Args... args)
{
    return FormatStringW(format, args...);
}
template <typename... Args>
void DebugPrintT(const char16_t *format, Args... args)
{
    DebugPrintW(format, args...);
}
inline TString GetErrorMessageT(unsigned messageId, unsigned languageId = 0) { return GetErrorMessageW(messageId, languageId); }
inline TString AnsiToT(const std::string &text) { return AnsiToWide(text); }
inline TString Utf8ToT(const std::string &text) { return Utf8ToWide(text); }
inline std::string TToAnsi(const TString &text) { return WideToAnsi(text); }
inline std::string TToUtf8(const TString &text) { return WideToUtf8(text); }
inline TString WideToT(const WString &text) { return text; }
inline WString TToWide(const TString &text) { return text; }

} // namespace StringFileUtils
