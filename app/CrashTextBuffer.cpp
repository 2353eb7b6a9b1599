/*
 * Builds text in a fixed array, with every append going through appendChar(). That one place keeps
 * the text terminated and its length below the capacity, so text() is a valid string at any
 * moment, even after an overflow.
 */
#include "CrashTextBuffer.h"

void CrashTextBuffer::clear()
{
    length_ = 0;
    data_[0] = '\0';
    overflowed_ = false;
}

void CrashTextBuffer::append(const char* text)
{
    while (*text != '\0')
        appendChar(*text++);
}

void CrashTextBuffer::appendDecimal(long long value, int minDigits)
{
    char digits[24];
    int count = 0;
    // Counting in the negative range covers the smallest value as well.
    long long rest = value < 0 ? value : -value;
    while (rest != 0 || count < minDigits) {
        // The remainder is zero or negative here: for -42 it is -2, and '0' - -2 gives '2'. Digits
        // come out last first and are reversed below; minDigits pads with zeros, so 5 with 2 gives
        // "05".
        digits[count++] = char('0' - rest % 10);
        rest /= 10;
    }
    if (value < 0)
        appendChar('-');
    while (count > 0)
        appendChar(digits[--count]);
}

void CrashTextBuffer::appendHex(std::uintptr_t value, int digits)
{
    static const char hexDigits[] = "0123456789abcdef";
    append("0x");
    // Starts at the highest digit: 0x2a with 4 digits gives "0x002a".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        appendChar(hexDigits[(value >> shift) & 0xF]);
}

void CrashTextBuffer::appendChar(char c)
{
    // One place stays reserved for the terminator. Once full, the buffer drops everything until
    // clear().
    if (length_ + 1 >= Capacity) {
        overflowed_ = true;
        return;
    }
    data_[length_++] = c;
    data_[length_] = '\0';
}
