/*
 * Checks the StringFileUtils helpers for byte sizes, UTF-8, replacing, splitting, files and
 * formatting, by tables of cases and direct calls. Replacing is tested hardest: after two tables
 * of worked texts, ReplaceAllMismatches takes all short texts over a few letters from AllTexts and
 * compares the narrow and wide forms with ReferenceReplace. That reference finds its matches
 * through FindFrom, whose case-blind branch calls FindNoCaseA, so a change in FindNoCaseA moves
 * the expected results too.
 */
#include "sysinfo/StringFileUtils.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

using namespace StringFileUtils;

TEST(StringFileUtils, FormatByteSize)
{
    // The number is padded to digits + 1 + decimals characters, with the place of the point
    // counted even when decimals is 0: 3 and 1 give the five of "  2.0", 4 and 0 the five of "
    // 8192".
    struct Case {
        const char *name;
        double value;
        int source, target;
        bool append, blank;
        int digits, decimals;
        std::u16string text;
        int unitCode;
    };
    // Target 0 leaves the unit to the function, and unitCode tells which it took: 2048 of unit 15
    // becomes 2.0 of unit 16. Zero is treated apart from 0.5, staying in unit 15. With append off
    // the value is still converted, but the code is 0.
    const Case cases[] = {
        {"automatic kilobytes", 2048, 15, 0, true, false, 3, 1, u"  2.0KB", 16},
        {"blank before unit", 1536, 15, 0, true, true, 1, 2, u"1.50 KB", 16},
        {"kilobyte to bits", 1, 16, 1, true, false, 4, 0, u" 8192b", 29},
        {"zero stays in bytes", 0, 15, 0, true, false, 1, 0, u" 0B", 15},
        {"below one ends in XB", 0.5, 15, 0, true, false, 1, 0, u" 0XB", 28},
        {"no unit", 2048, 15, 16, false, false, 1, 0, u" 2", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ByteSizeResult result =
            FormatByteSize(c.value, c.source, c.target, c.append, c.blank, c.digits, c.decimals);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.unitCode, c.unitCode);
    }
    // The value is the converted number, 1536 / 1024 = 1.5, and the name lacks the blank that the
    // text has before it.
    EXPECT_DOUBLE_EQ(FormatByteSize(1536, 15, 0, true, true, 1, 2).value, 1.5);
    EXPECT_EQ(FormatByteSize(1536, 15, 0, true, true, 1, 2).unitName, u"KB");
}

TEST(StringFileUtils, Utf8Length)
{
    // A wrong byte gives -1, but a sequence cut short by the end of the text gives 0.
    struct Case {
        const char *name;
        std::string bytes;
        int want;
    };
    // Two literals are split before the a because a hex escape takes in all hex digits after it:
    // "\xC3a" would be one escape too large for a char.
    const Case cases[] = {
        {"four-byte character", "\xF0\x9F\x98\x80", 1},
        {"lone lead byte is cut short", "\xC3", 0},
        {"FE is invalid", "\xFE", -1},
        {"a and e acute", "a\xC3\xA9", 2},
        {"byte-order mark counts none", "\xEF\xBB\xBF" "a", 1},
        {"lone continuation byte", "\x80", -1},
        {"bad continuation", "\xC3" "a", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Length(c.bytes), c.want);
    }
}

// A later search can match text that is partly inserted: "aab" with ab -> b becomes "ab" and then
// "b", where a single pass would stop at "ab".
TEST(StringFileUtils, ReplaceAllSearchesAgainFromTheBeginning)
{
    struct Case {
        std::string text, search, replacement;
        bool caseSensitive;
        std::string result;
    };
    // In "aaab" with ab -> bba, each a that moves past the b's doubles them, 1 to 2 to 4 to 8, in
    // 1 + 2 + 4 = 7 replacements. An empty search text changes nothing.
    const Case cases[] = {
        {"a    b", "  ", " ", true, "a b"},
        {"aab", "ab", "b", true, "b"},
        {"aXbX", "X", "Y", true, "aYbY"},
        {"aab", "ab", "ba", true, "baa"},
        {"xXXy", "xx", "x", false, "xy"},
        {"abc", "", "z", true, "abc"},
        {"xaaaab", "aab", "b", true, "xb"},
        {"aaaab", "ab", "b", true, "b"},
        {"aaa", "aa", "aba", true, "ababa"},
        {"AAa", "aa", "aBa", false, "aBaBa"},
        {"aaab", "ab", "bba", true, "bbbbbbbbaaa"},
        {"xaay", "a", "bc", true, "xbcbcy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search + " -> " + c.replacement);
        // ReplaceAllA changes its argument and also returns the result, so it gets a copy and both
        // are checked.
        std::string text = c.text;
        EXPECT_EQ(ReplaceAllA(text, c.search, c.replacement, c.caseSensitive), c.result);
        EXPECT_EQ(text, c.result);
        WString wide = Utf8ToWide(c.text);
        EXPECT_EQ(ReplaceAllW(wide, Utf8ToWide(c.search), Utf8ToWide(c.replacement), c.caseSensitive),
                  Utf8ToWide(c.result));
    }
}

// A scan from the beginning would never end on these: the search goes on after each insert.
TEST(StringFileUtils, ReplaceAllEndsWhereTheRestartWouldNot)
{
    struct Case {
        std::string text, search, replacement;
        bool caseSensitive;
        std::string result;
    };
    // "aab" with ab -> bbaa becomes "abbaa", which has a new ab at its front, from the old a and
    // the first inserted b. It stays, as it begins before the place where the search goes on.
    const Case cases[] = {
        {"aXa", "a", "aa", true, "aaXaa"},
        {"Hello hello", "HELLO", "bye hello", false, "bye hello bye hello"},
        {"ab-ab", "ab", "xAB", false, "xAB-xAB"},
        {"aab", "ab", "bbaa", true, "abbaa"},
        // Would end, but only after 2^10 - 1 replacements: past the bound.
        {"aaaaaaaaaab", "ab", "bba", true, "aaaaaaaaabba"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search + " -> " + c.replacement);
        std::string text = c.text;
        EXPECT_EQ(ReplaceAllA(text, c.search, c.replacement, c.caseSensitive), c.result);
        WString wide = Utf8ToWide(c.text);
        EXPECT_EQ(ReplaceAllW(wide, Utf8ToWide(c.search), Utf8ToWide(c.replacement), c.caseSensitive),
                  Utf8ToWide(c.result));
    }
}

namespace {

using Texts = std::vector<std::string>;

// Every text of `minLength` to `maxLength` characters over `letters`.
Texts AllTexts(const std::string &letters, int minLength, int maxLength)
{
    // The row holds the texts of the current length, and each round adds every letter to each of
    // them. Two letters and lengths 0 to 6 give 1 + 2 + 4 + ... + 64 = 127 texts, shorter ones
    // first.
    Texts texts;
    Texts row{""};
    for (int length = 0; length <= maxLength; ++length) {
        if (length >= minLength)
            texts.insert(texts.end(), row.begin(), row.end());
        Texts longer;
        for (const std::string &text : row)
            for (char letter : letters)
                longer.push_back(text + letter);
        row = std::move(longer);
    }
    return texts;
}

// The case-blind branch searches the tail and adds `from` back: "ab" in "xAb" from 1 is at 0 of
// the tail, so at 1 of the text. The size is tested first because substr throws for a start past
// the end.
std::size_t FindFrom(const std::string &text, const std::string &search, std::size_t from, bool caseSensitive)
{
    if (caseSensitive)
        return text.find(search, from);
    const long long at = from > text.size() ? -1 : FindNoCaseA(text.substr(from), search);
    return at < 0 ? std::string::npos : from + std::size_t(at);
}

// The replacing loop as the documentation states it: search from the beginning,
// replace, again. Past `maxReplacements` it is taken as never ending and the
// text is replaced once from left to right, each search going on after the insert.
std::string ReferenceReplace(const std::string &original, const std::string &search, const std::string &replacement,
                             bool caseSensitive, std::size_t maxReplacements)
{
    // The search text must not be empty: it would be found at any position, and the second loop
    // below would never end.
    std::string text = original;
    for (std::size_t done = 0;; ++done) {
        // Searching before the bound is tested lets a text that is finished after exactly
        // maxReplacements count as ending.
        const std::size_t at = FindFrom(text, search, 0, caseSensitive);
        if (at == std::string::npos)
            return text;
        if (done == maxReplacements)
            break;
        text.replace(at, search.size(), replacement);
    }
    text = original;
    // Stepping over the insert leaves less text to search after each replacement, so this loop
    // ends even when the replacement contains the search text.
    for (std::size_t at = FindFrom(text, search, 0, caseSensitive); at != std::string::npos;
         at = FindFrom(text, search, at + replacement.size(), caseSensitive))
        text.replace(at, search.size(), replacement);
    return text;
}

// The texts, search texts and replacements over `letters` where ReplaceAllA or
// ReplaceAllW differs from the reference, as "text / search -> replacement".
std::vector<std::string> ReplaceAllMismatches(const std::string &letters, int textLength, int searchLength,
                                              int replacementLength, bool caseSensitive)
{
    std::vector<std::string> mismatches;
    // Length 0 is included, so plain deletion is tried as well.
    const Texts replacements = AllTexts(letters, 0, replacementLength);
    for (const std::string &original : AllTexts(letters, 0, textLength)) {
        for (const std::string &search : AllTexts(letters, 1, searchLength)) {
            for (const std::string &replacement : replacements) {
                // As many replacements as the text has characters, plus 256.
                const std::string want =
                    ReferenceReplace(original, search, replacement, caseSensitive, original.size() + 256);
                std::string narrow = original;
                WString wide = Utf8ToWide(original);
                ReplaceAllA(narrow, search, replacement, caseSensitive);
                ReplaceAllW(wide, Utf8ToWide(search), Utf8ToWide(replacement), caseSensitive);
                // The line shows the narrow result, even when it is the wide one that differs.
                if (narrow != want || wide != Utf8ToWide(want))
                    mismatches.push_back(original + " / " + search + " -> " + replacement + ": " + narrow);
            }
        }
    }
    return mismatches;
}

std::string FirstOf(const std::vector<std::string> &lines, std::size_t count)
{
    std::string joined;
    for (std::size_t i = 0; i < std::min(count, lines.size()); ++i)
        joined += lines[i] + "\n";
    return joined;
}

} // namespace

// Every short text: the result is the documented loop's wherever that ends.
TEST(StringFileUtils, ReplaceAllMatchesTheLoopFromTheBeginningOnEveryShortText)
{
    // 127 texts, 14 search texts and 31 replacements: 55118 combinations, so longer limits soon
    // make the test slow.
    const std::vector<std::string> exact = ReplaceAllMismatches("ab", 6, 3, 4, true);
    EXPECT_TRUE(exact.empty()) << exact.size() << " differ, among them:\n" << FirstOf(exact, 10);
    const std::vector<std::string> anyCase = ReplaceAllMismatches("aAb", 4, 2, 3, false);
    EXPECT_TRUE(anyCase.empty()) << anyCase.size() << " differ, among them:\n" << FirstOf(anyCase, 10);
}

// Empty pieces are dropped at the front and in the middle, so separators alone give an empty list.
TEST(StringFileUtils, SplitAndFind)
{
    EXPECT_EQ(SplitA("--a--b", "--"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitA("a,,b", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitA("a, b", ", "), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitA(",,,", ",").empty());
    EXPECT_TRUE(SplitW(u"", u",").empty());
    EXPECT_EQ(FindNoCaseA("Hello", "LL"), 2);
    EXPECT_EQ(FindNoCaseA("Hello", ""), 0);
    EXPECT_EQ(FindNoCaseW(u"Hello", u"xyz"), -1);
    EXPECT_EQ(ToUpperW(u"a\u00e9z"), u"A\u00e9Z");
    // With case ignored, c against D decides; with case counted, as in the next line, a (97)
    // already sorts after A (65).
    EXPECT_LT(CompareA("abc", "ABD", false), 0);
    EXPECT_GT(CompareW(u"abc", u"ABC", true), 0);
}

TEST(StringFileUtils, WideFilesHoldRawUtf16Units)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("seven").toStdString();
    ASSERT_TRUE(WriteStringToFileA(path, "1234567"));
    // Seven bytes hold three whole two-byte units, and the odd last byte is dropped.
    EXPECT_EQ(ReadFileToStringW(Utf8ToWide(path)).size(), 3u);
    const WString widePath = Utf8ToWide(dir.filePath("wide").toStdString());
    ASSERT_TRUE(WriteStringToFileW(widePath, u"\u4e2d\u6587"));
    EXPECT_EQ(ReadFileToStringW(widePath), u"\u4e2d\u6587");
    // A missing file reads as empty text, so the caller cannot tell it from an empty file; a
    // failed write does return false.
    EXPECT_EQ(ReadFileToStringA(dir.filePath("missing").toStdString()), "");
    EXPECT_FALSE(WriteStringToFileA(dir.filePath("no/such/folder").toStdString(), "x"));
}

TEST(StringFileUtils, FormattingGrowsItsBufferAndConvertsCodePages)
{
    const std::string longText(1000, 'x');
    EXPECT_EQ(FormatStringA("%s!", longText.c_str()), longText + "!");
    // The %ls argument is wchar_t text, unlike the char16_t format and result.
    const std::wstring wideArgument(600, L'y');
    EXPECT_EQ(FormatStringW(u"%d-%ls", 7, wideArgument.c_str()), u"7-" + WString(600, u'y'));
    EXPECT_EQ(Utf8ToWide("\xE4\xB8\xAD"), u"\u4e2d");
    EXPECT_EQ(WideToUtf8(u"\u4e2d"), "\xE4\xB8\xAD");
    EXPECT_EQ(GetErrorMessageA(ENOENT), "No such file or directory");
    EXPECT_TRUE(GetErrorMessageW(999999).empty());
}

// A narrow argument that is no text in the locale's encoding is a formatting
// error, not a short buffer: the wide forms give up as the narrow ones do.
TEST(StringFileUtils, AnArgumentThatCannotBeConvertedFormatsNothing)
{
    EXPECT_EQ(FormatStringW(u"%s", "\xff"), WString());
    EXPECT_EQ(FormatStringT(u"x%sy", "\xff"), WString());
    // Both streams are captured, so output on either would show; fetching the captured text also
    // ends the capture.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ConsolePrintW(u"%s", "\xff");
    DebugPrintW(u"%s", "\xff");
    DebugPrintT(u"%s", "\xff");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // A valid argument still formats, so the empty results above come from the byte and not from
    // %s.
    EXPECT_EQ(FormatStringW(u"%s.", "ok"), u"ok.");
}
