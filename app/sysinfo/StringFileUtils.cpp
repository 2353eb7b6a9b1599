/*
 * Reads and writes whole files and changes, compares, searches, splits, replaces and formats text,
 * both as bytes and as UTF-16 units. Templates in the unnamed namespace hold the case, search,
 * split and replace algorithms, and the public A and W functions hand their own string type to
 * them. Wide formatting takes a detour through wchar_t text, since vswprintf cannot read char16_t,
 * and comes back as UTF-16. The printing forms format first and write only a finished text, as
 * UTF-8 when it was wide. Nothing is remembered between calls, but searches without case and
 * conversions for code pages other than UTF-8 follow the process's locale.
 */
#include "StringFileUtils.h"

#include <QString>
#include <QTextCodec>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iostream>
#include <type_traits>

namespace StringFileUtils {

namespace {

constexpr std::size_t firstBufferSize = 260;
// Doubling from 260, the last size tried under this bound is 1090519040; the next, 2181038080,
// would pass it.
constexpr std::size_t largestBuffer = 2147483646;
// 16 Mi characters (64 MiB).
constexpr std::size_t largestWideBuffer = std::size_t(1) << 24;

// Wide paths reach the file system as UTF-8 bytes, whatever the locale, because toStdString
// encodes as UTF-8. The narrow file functions pass their path on unchanged.
std::string NarrowPath(const WString &path)
{
    return QString::fromStdU16String(path).toStdString();
}

// The length is taken by seeking to the end, so the text is allocated once and filled by a single
// read.
std::string ReadBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::string();
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    // tellg gives -1 on failure, which must not reach the size_t conversion below. A missing file
    // and an empty one both come out as an empty string.
    if (length <= 0)
        return std::string();
    std::string bytes(std::size_t(length), '\0');
    file.seekg(0);
    file.read(&bytes[0], length);
    // The file may have become shorter since its length was taken, so the string is cut to the
    // bytes that really arrived instead of ending in zeros.
    bytes.resize(std::size_t(file.gcount()));
    return bytes;
}

// An existing file loses its old content as soon as it is opened here. False means that the file
// could not be opened.
bool WriteBytes(const std::string &path, const char *data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(data, std::streamsize(size));
    return true;
}

// Only the 26 ASCII letters change, by the fixed distance of 32 between the cases. Bytes of
// multi-byte UTF-8 characters and UTF-16 surrogates therefore pass through both functions
// untouched, independent of the locale.
char16_t UpperUnit(char16_t unit) { return unit >= u'a' && unit <= u'z' ? char16_t(unit - 32) : unit; }
char16_t LowerUnit(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit; }

// Each unit of the text through `map`; single bytes are read unsigned.
template <typename String>
String MapUnits(String text, char16_t (*map)(char16_t))
{
    using Unit = typename String::value_type;
    using Unsigned = std::make_unsigned_t<Unit>;
    for (Unit &unit : text)
        unit = Unit(map(char16_t(Unsigned(unit))));
    return text;
}

// Gives the index of the first match at or after `from`, counted from the beginning of the text
// and not from `from`. Both sides are folded one unit at a time, so a letter whose other case
// takes several bytes or units is matched only in its own case.
template <typename String>
long long FindNoCaseFrom(const String &text, const String &pattern, std::size_t from)
{
    // An empty pattern matches where the search starts, up to and including the end of the text,
    // just as std::string::find does. FindIn relies on both ways of searching agreeing here.
    if (pattern.empty())
        return from <= text.size() ? (long long)from : -1;
    const auto upper = [](auto c) {
        using Unit = decltype(c);
        // toupper is defined only for unsigned char values and EOF, so a byte above 0x7F has to
        // lose its sign first.
        if constexpr (sizeof(Unit) == 1)
            return std::toupper((unsigned char)c);
        else
            return (int)std::towupper(wint_t(c));
    };
    // A start beyond the end is clamped, since an iterator past end() would be undefined; the
    // search then runs over an empty range.
    const auto it = std::search(text.begin() + std::min(from, text.size()), text.end(), pattern.begin(), pattern.end(),
                                [&](auto a, auto b) { return upper(a) == upper(b); });
    return it == text.end() ? -1 : (long long)(it - text.begin());
}

// Tokens are never empty: separators at either end and runs of them are skipped, so ",a,,b," split
// at "," gives "a" and "b". An empty text gives no tokens.
template <typename String>
std::vector<String> SplitAny(const String &text, const String &separator)
{
    std::vector<String> tokens;
    std::size_t position = 0;
    while (true) {
        // The start of a token skips every character that occurs in the separator, while its end
        // below needs the whole separator. With ", " the text "a,b, c" gives "a,b" and "c".
        const std::size_t start = text.find_first_not_of(separator, position);
        if (start == String::npos)
            break;
        // An empty separator would be found at the start itself and yield empty tokens for ever,
        // so it takes the whole text as one token.
        const std::size_t end = separator.empty() ? String::npos : text.find(separator, start);
        tokens.push_back(text.substr(start, end == String::npos ? String::npos : end - start));
        if (end == String::npos)
            break;
        position = end;
    }
    return tokens;
}

// Brings both kinds of search to one convention, an index or -1, so that the replacing loops can
// test the sign whichever was chosen.
template <typename String>
long long FindIn(const String &text, const String &search, std::size_t from, bool caseSensitive)
{
    if (!caseSensitive)
        return FindNoCaseFrom(text, search, from);
    const std::size_t at = text.find(search, from);
    return at == String::npos ? -1 : (long long)at;
}

// Past this many replacements beyond one per character of the text, a search
// from the beginning that still finds the search text is taken as never ending.
constexpr std::size_t extraReplacements = 256;

// Each search goes on after the last insert.
template <typename String>
void ReplaceLeftToRight(String &text, const String &search, const String &replacement, bool caseSensitive)
{
    // Starting behind the insert keeps the inserted text from being searched again. The part still
    // to be searched shrinks each time, so this loop ends even when the replacement holds the
    // search text.
    for (long long at = FindIn(text, search, 0, caseSensitive); at >= 0;
         at = FindIn(text, search, std::size_t(at) + replacement.size(), caseSensitive))
        text.replace(std::size_t(at), search.size(), replacement);
}

// Replaces the first occurrence, searching as if from the text's beginning,
// until none is left; false, with the text part-way, where that would take more
// than `maxReplacements`. The text before the last occurrence held none, so the
// search may begin where one overlapping the replacement could.
template <typename String>
bool ReplaceFromTheBeginning(String &text, const String &search, const String &replacement, bool caseSensitive,
                             std::size_t maxReplacements)
{
    std::size_t from = 0;
    for (std::size_t done = 0;; ++done) {
        const long long at = FindIn(text, search, from, caseSensitive);
        if (at < 0)
            return true;
        // The limit is tested only after another match was found, so a text that is finished after
        // exactly `maxReplacements` replacements still counts as a success.
        if (done == maxReplacements)
            return false;
        text.replace(std::size_t(at), search.size(), replacement);
        // A new match can begin at most one unit less than the search text's length before the
        // insert. In "aaa" with "aa" -> "aba" the first replacement gives "abaa" and the search
        // resumes at 0; the second, at 2, gives "ababa" and it resumes at 1, finding nothing. The
        // arithmetic is signed because the difference can fall below zero.
        from = std::size_t(std::max(0LL, at - (long long)search.size() + 1));
    }
}

// A replacement that forms a new occurrence with the text around it is replaced
// too ("a    b", "  " -> " " gives "a b"; "aaa", "aa" -> "aba" gives "ababa").
// One no longer than the search text and not holding it always ends: each
// replacement shortens the text, or keeps its length and moves it the same way
// in sort order. One that holds the search text never ends. A longer one may
// end or not ("ab" -> "bbaa" in "aab" grows for ever): it is followed for as
// many replacements as the text has characters, plus `extraReplacements`.
// Where it does not end, the text is replaced from left to right instead.
template <typename String>
String &ReplaceAllIn(String &text, const String &search, const String &replacement, bool caseSensitive)
{
    if (search.empty())
        return text;
    if (FindIn(replacement, search, 0, caseSensitive) < 0) {
        const bool grows = replacement.size() > search.size();
        // Only a growing replacement can run into the limit, so only then is a copy needed to go
        // back to. For "aaa" the limit is 3 + 256 = 259 replacements.
        const String original = grows ? text : String();
        const std::size_t maxReplacements = grows ? text.size() + extraReplacements : SIZE_MAX;
        if (ReplaceFromTheBeginning(text, search, replacement, caseSensitive, maxReplacements))
            return text;
        // The abandoned attempt left the text part-way, and replacing from left to right has to
        // start from what the caller passed.
        text = original;
    }
    ReplaceLeftToRight(text, search, replacement, caseSensitive);
    return text;
}

// Negative, zero or positive as `a` sorts before, with or after `b`. The result is the difference
// of the first unequal units, so callers should rely on its sign alone.
template <typename Unit>
int CompareUnits(const std::basic_string<Unit> &a, const std::basic_string<Unit> &b, bool caseSensitive)
{
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Without the unsigned step, bytes above 0x7F would be negative, sorting before ASCII and
        // lying outside what tolower accepts.
        int x = int(std::make_unsigned_t<Unit>(a[i]));
        int y = int(std::make_unsigned_t<Unit>(b[i]));
        if (!caseSensitive) {
            x = sizeof(Unit) == 1 ? std::tolower(x) : int(std::towlower(wint_t(x)));
            y = sizeof(Unit) == 1 ? std::tolower(y) : int(std::towlower(wint_t(y)));
        }
        if (x != y)
            return x - y;
    }
    // When one text is the beginning of the other, the shorter sorts first: "ab" against "abc"
    // gives 0 - 1 = -1.
    return int(a.size() > b.size()) - int(a.size() < b.size());
}

// Formats into a buffer that starts at 260 characters and doubles while the
// text does not fit; false when it would pass the largest buffer.
bool FormatNarrow(std::string &out, const char *format, va_list args)
{
    for (std::size_t size = firstBufferSize; size <= largestBuffer; size *= 2) {
        std::string buffer(size, '\0');
        va_list copy;
        // vsnprintf uses up the list it is given, so each attempt needs its own copy. The caller's
        // `args` stays usable for the next size and is ended by the caller.
        va_copy(copy, args);
        const int written = std::vsnprintf(&buffer[0], size, format, copy);
        va_end(copy);
        if (written < 0)
            return false;
        // The returned length leaves out the terminating zero, so it must be smaller than the
        // buffer. A text of 260 characters does not fit in 260 and is formatted again at 520.
        if (std::size_t(written) < size) {
            buffer.resize(std::size_t(written));
            out = std::move(buffer);
            return true;
        }
    }
    return false;
}

std::wstring ToPlatformWide(const WString &text)
{
    return QString::fromStdU16String(text).toStdWString();
}

WString FromPlatformWide(const std::wstring &text)
{
    return QString::fromStdWString(text).toStdU16String();
}

// vswprintf tells no size, only failure. A failure with EILSEQ is an argument
// that cannot be converted and ends the attempt at once; any other failure is
// taken for a short buffer, which doubles up to a bound that no real text
// reaches, so a failure of another kind cannot grow it into gigabytes.
bool FormatWide(WString &out, const char16_t *format, va_list args)
{
    // wchar_t is 32 bits wide on Linux, so the UTF-16 format cannot simply be cast; it is
    // converted once, before the attempts.
    const std::wstring wideFormat = ToPlatformWide(format);
    for (std::size_t size = firstBufferSize; size <= largestWideBuffer; size *= 2) {
        std::wstring buffer(size, L'\0');
        va_list copy;
        va_copy(copy, args);
        // Successful calls need not reset errno, so an EILSEQ left by earlier code would otherwise
        // be taken for this call's own failure.
        errno = 0;
        const int written = std::vswprintf(&buffer[0], size, wideFormat.c_str(), copy);
        // Saved at once, before later library calls can overwrite it.
        const int error = errno;
        va_end(copy);
        if (written >= 0) {
            buffer.resize(std::size_t(written));
            out = FromPlatformWide(buffer);
            return true;
        }
        if (error == EILSEQ)
            return false;
    }
    return false;
}

// Fourteen byte units followed by the fourteen bit units in the same order, so adding 14 to an
// index turns "KB" into "Kb". Byte code 15 stands at index 0.
const char *const unitNames[] = {"B",  "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB", "BB", "NB", "DB", "CB", "XB",
                                 "b",  "Kb", "Mb", "Gb", "Tb", "Pb", "Eb", "Zb", "Yb", "Bb", "Nb", "Db", "Cb", "Xb"};
constexpr int firstByteUnit = 15;
constexpr int lastByteUnit = 28;

// Every code page number other than UTF-8's gets the locale's codec. Qt owns the returned codec,
// so callers must not delete it.
QTextCodec *CodecOf(unsigned codePage)
{
    return codePage == CodePageUtf8 ? QTextCodec::codecForName("UTF-8") : QTextCodec::codecForLocale();
}

} // namespace

std::string ReadFileToStringA(const std::string &path)
{
    return ReadBytes(path);
}

WString ReadFileToStringW(const WString &path)
{
    const std::string bytes = ReadBytes(NarrowPath(path));
    // The bytes are taken as UTF-16 units in the machine's own byte order, without decoding; a
    // byte-order mark stays as the first unit. An odd last byte is dropped, so 5 bytes give 2
    // units.
    WString text(bytes.size() / 2, u'\0');
    if (!text.empty())
        std::memcpy(&text[0], bytes.data(), text.size() * 2);
    return text;
}

bool WriteStringToFileA(const std::string &path, const std::string &text)
{
    return WriteBytes(path, text.data(), text.size());
}

bool WriteStringToFileW(const WString &path, const WString &text)
{
    // Writes the units as they lie in memory and adds no byte-order mark, which lets
    // ReadFileToStringW return exactly the same text.
    return WriteBytes(NarrowPath(path), reinterpret_cast<const char *>(text.data()), text.size() * 2);
}

std::string ToUpperA(const std::string &text)
{
    return MapUnits(text, UpperUnit);
}

WString ToUpperW(const WString &text)
{
    return MapUnits(text, UpperUnit);
}

std::string ToLowerA(const std::string &text)
{
    return MapUnits(text, LowerUnit);
}

WString ToLowerW(const WString &text)
{
    return MapUnits(text, LowerUnit);
}

int CompareA(const std::string &first, const std::string &second, bool caseSensitive)
{
    return caseSensitive ? std::strcmp(first.c_str(), second.c_str()) : CompareUnits(first, second, false);
}

int CompareW(const WString &first, const WString &second, bool caseSensitive)
{
    return CompareUnits(first, second, caseSensitive);
}

long long FindNoCaseA(const std::string &text, const std::string &pattern)
{
    return FindNoCaseFrom(text, pattern, 0);
}

long long FindNoCaseW(const WString &text, const WString &pattern)
{
    return FindNoCaseFrom(text, pattern, 0);
}

std::vector<std::string> SplitA(const std::string &text, const std::string &separator)
{
    return SplitAny(text, separator);
}

std::vector<WString> SplitW(const WString &text, const WString &separator)
{
    return SplitAny(text, separator);
}

std::string &ReplaceAllA(std::string &text, const std::string &search, const std::string &replacement,
                         bool caseSensitive)
{
    return ReplaceAllIn(text, search, replacement, caseSensitive);
}

WString &ReplaceAllW(WString &text, const WString &search, const WString &replacement, bool caseSensitive)
{
    return ReplaceAllIn(text, search, replacement, caseSensitive);
}

std::string FormatStringA(const char *format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    // A failed attempt leaves `text` untouched, so the caller receives an empty string.
    FormatNarrow(text, format, args);
    va_end(args);
    return text;
}

WString FormatStringW(const char16_t *format, ...)
{
    WString text;
    va_list args;
    va_start(args, format);
    FormatWide(text, format, args);
    va_end(args);
    return text;
}

void DebugPrintA(const char *format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    const bool formatted = FormatNarrow(text, format, args);
    va_end(args);
    if (formatted)
        std::cerr << text << std::flush;
}

void DebugPrintW(const char16_t *format, ...)
{
    WString text;
    va_list args;
    va_start(args, format);
    const bool formatted = FormatWide(text, format, args);
    va_end(args);
    if (formatted)
        std::cerr << WideToUtf8(text) << std::flush;
}

void ConsolePrintW(const char16_t *format, ...)
{
    WString text;
    va_list args;
    va_start(args, format);
    const bool formatted = FormatWide(text, format, args);
    va_end(args);
    if (formatted)
        std::cout << WideToUtf8(text) << std::flush;
}

std::string GetErrorMessageA(unsigned messageId, unsigned)
{
    // A larger number would turn negative in the conversion to int.
    if (messageId > unsigned(INT_MAX))
        return std::string();
    // This GNU function gives the untranslated description, or null for an unknown number, and the
    // string it returns must not be freed.
    const char *description = strerrordesc_np(int(messageId));
    return description ? std::string(description) : std::string();
}

WString GetErrorMessageW(unsigned messageId, unsigned languageId)
{
    return AnsiToWide(GetErrorMessageA(messageId, languageId));
}

// Walks the bytes with a count of the continuation bytes still due, and counts a character when
// its last byte arrives. "\xC3\xA9" sets the count to 1, then brings it to 0 and gives one
// character.
int Utf8Length(const std::string &text)
{
    int characters = 0;
    int remaining = 0;
    std::string sequence;
    for (const char c : text) {
        const unsigned char byte = (unsigned char)c;
        if (remaining > 0) {
            // Continuation bytes have the top bits 10; anything else inside a sequence makes the
            // text invalid.
            if ((byte & 0xC0) != 0x80)
                return -1;
            sequence += c;
            // The bytes of the sequence are collected only for this comparison, which leaves out a
            // byte-order mark wherever it stands.
            if (--remaining == 0 && sequence != "\xEF\xBB\xBF")
                ++characters;
            continue;
        }
        if (byte <= 0x7F) {
            ++characters;
            continue;
        }
        if (byte >= 0xC0 && byte <= 0xDF)
            remaining = 1;
        else if (byte >= 0xE0 && byte <= 0xEF)
            remaining = 2;
        else if (byte >= 0xF0 && byte <= 0xF7)
            remaining = 3;
        else if (byte >= 0xF8 && byte <= 0xFB)
            remaining = 4;
        else if (byte >= 0xFC && byte <= 0xFD)
            remaining = 5;
        else
            return -1;
        sequence.assign(1, c);
    }
    return characters;
}

ByteSizeResult FormatByteSize(double value, int sourceUnit, int targetUnit, bool appendUnit, bool blankBeforeUnit,
                              int integerDigits, int decimals)
{
    // Bit units are moved up by 14 onto their byte partners, so the scaling loops work on one
    // range of steps, 15 to 28, for both kinds.
    const bool sourceInBits = sourceUnit >= 1 && sourceUnit <= 14;
    const bool targetInBits = targetUnit >= 1 && targetUnit <= 14;
    int source = sourceUnit == 0 ? firstByteUnit : sourceInBits ? sourceUnit + 14 : sourceUnit;
    int target = targetInBits ? targetUnit + 14 : targetUnit;
    for (int step = firstByteUnit; step < source; ++step)
        value *= 1024;
    if (target == 0) {
        target = firstByteUnit;
        double low = 1;
        double high = 1024;
        // Moves the window of 1024 up until the value lies in it: 1536 bytes miss 1 to 1024, fit
        // 1024 to 1048576 and are shown as 1.5 KB. Zero would never fit, so it is excluded and
        // stays in "B".
        while ((value < low || value >= high) && value != 0 && target < lastByteUnit) {
            ++target;
            low *= 1024;
            high *= 1024;
        }
    }
    double converted = targetInBits ? value * 8 : value;
    for (int step = firstByteUnit; step < target; ++step)
        converted /= 1024;
    if (sourceInBits)
        converted /= 8;

    ByteSizeResult result;
    result.value = converted;
    char numberFormat[32];
    // Builds the format at run time; the width covers the integer digits, the point and the
    // decimals. With 3 and 2 it is "%6.2lf", which pads 1.5 to "  1.50".
    std::snprintf(numberFormat, sizeof numberFormat, "%%%d.%dlf", integerDigits + 1 + decimals, decimals);
    char number[firstBufferSize];
    std::snprintf(number, sizeof number, numberFormat, converted);
    std::string text = number;
    if (appendUnit) {
        const std::string unit = unitNames[target - firstByteUnit + (targetInBits ? 14 : 0)];
        if (blankBeforeUnit)
            text += ' ';
        text += unit;
        result.unitName = AnsiToWide(unit);
        result.unitCode = targetInBits ? target + 14 : target;
    }
    result.text = AnsiToWide(text);
    return result;
}

WString MultiByteToWide(unsigned codePage, const std::string &text)
{
    // The length is passed explicitly, so zero bytes inside the text are converted too instead of
    // ending it.
    return CodecOf(codePage)->toUnicode(text.data(), int(text.size())).toStdU16String();
}

std::string WideToMultiByte(unsigned codePage, const WString &text)
{
    return CodecOf(codePage)->fromUnicode(QString::fromStdU16String(text)).toStdString();
}

} // namespace StringFileUtils
