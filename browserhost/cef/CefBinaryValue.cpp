/*
 * Copies a slice of the held bytes into the caller's buffer.
 */
#include "CefBinaryValue.h"

#include <algorithm>
#include <cstring>

std::size_t CefBinaryValue::GetData(void *buffer, std::size_t size, std::size_t offset) const
{
    if (!buffer || offset >= GetSize())
        return 0;
    // The offset check above keeps this unsigned subtraction from wrapping. With 10 bytes, offset
    // 8 and size 5, it copies 2.
    const std::size_t count = std::min(size, GetSize() - offset);
    std::memcpy(buffer, m_bytes.constData() + offset, count);
    return count;
}
