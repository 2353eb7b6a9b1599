#pragma once

#include "dxgi.h"

#include <memory>
#include <vector>

namespace D3D11Soft {

class TextureStorage;

// The regions one duplicated frame moved and changed.
struct DuplicationRects {
    std::vector<DXGI_OUTDUPL_MOVE_RECT> moves;
    std::vector<RECT> dirty;
};

// Where an output duplication's frames come from: the X display, or a script
// a test declared.
class DuplicationSource
{
public:
    virtual ~DuplicationSource() = default;
    // Waits up to timeoutMs for the desktop to change, writes the change into
    // image (B8G8R8A8, the output's unrotated size) and reports its regions.
    // S_OK, DXGI_ERROR_WAIT_TIMEOUT, or the failure that ends the duplication.
    virtual HRESULT next(unsigned timeoutMs, TextureStorage &image, DuplicationRects *rects) = 0;
    // The frame handed out last was released.
    virtual void released() {}
};

// The source for an output: the test's script when one is declared, else a
// grab of the X display. Null, with the reason in *failure, when neither can be had.
std::unique_ptr<DuplicationSource> MakeDuplicationSource(const DXGI_OUTPUT_DESC &output, HRESULT *failure);

} // namespace D3D11Soft
