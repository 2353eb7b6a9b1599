#pragma once

#include "CefBase.h"

#include <QByteArray>

#include <cstddef>

// A block of bytes handed out by the browser layer.
class CefBinaryValue : public virtual CefBaseRefCounted
{
public:
    explicit CefBinaryValue(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    std::size_t GetSize() const { return std::size_t(m_bytes.size()); }
    // Copies up to `size` bytes from `offset` into `buffer`; returns how many.
    std::size_t GetData(void *buffer, std::size_t size, std::size_t offset) const;

private:
    QByteArray m_bytes;

    IMPLEMENT_REFCOUNTING(CefBinaryValue);
};
