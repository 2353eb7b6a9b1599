#pragma once

#include "ComObject.h"
#include "d3dcommon.h"

#include <QByteArray>

namespace D3D11Soft {

// A byte block handed out by the compiler functions.
class Blob final : public ComObject<Blob, ID3D10Blob>
{
public:
    // Null when out of memory.
    static Blob *Create(const QByteArray &bytes);

    void *GetBufferPointer() override { return bytes_.data(); }
    SIZE_T GetBufferSize() override { return static_cast<SIZE_T>(bytes_.size()); }
    void *findInterface(REFIID iid);

private:
    explicit Blob(const QByteArray &bytes) : bytes_(bytes) {}

    QByteArray bytes_;
};

} // namespace D3D11Soft
