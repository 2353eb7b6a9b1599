/*
 * Checks the fixed-size text buffer: how it pads and signs numbers, and how it cuts and flags text
 * beyond its capacity.
 */
#include "CrashTextBuffer.h"

#include <climits>
#include <cstring>

#include <gtest/gtest.h>

TEST(CrashTextBufferTest, FormatsNumbers)
{
    struct Case { const char* name; long long value; int minDigits; const char* want; };
    // LLONG_MIN is the edge case, as its magnitude does not fit in a long long and plain negation
    // would overflow.
    const Case cases[] = {
        {"zero", 0, 1, "0"},
        {"padded", 7, 4, "0007"},
        {"wider than padding", 12345, 2, "12345"},
        {"negative", -42, 1, "-42"},
        {"smallest", LLONG_MIN, 1, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashTextBuffer text;
        text.appendDecimal(c.value, c.minDigits);
        EXPECT_STREQ(text.text(), c.want);
    }
    CrashTextBuffer hex;
    // The width counts the digits after 0x: deadbeef has eight, so two zeros are put in front.
    hex.appendHex(0xdeadbeef, 10);
    EXPECT_STREQ(hex.text(), "0x00deadbeef");
}

TEST(CrashTextBufferTest, DropsWhatDoesNotFitAndSaysSo)
{
    CrashTextBuffer text;
    const std::string longText(CrashTextBuffer::Capacity + 10, 'x');
    text.append(longText.c_str());
    EXPECT_TRUE(text.overflowed());
    // One byte of the capacity stays reserved for the terminating null.
    EXPECT_EQ(text.length(), CrashTextBuffer::Capacity - 1);
    EXPECT_EQ(std::strlen(text.text()), text.length());
    text.clear();
    EXPECT_FALSE(text.overflowed());
    EXPECT_EQ(text.length(), 0u);
}
