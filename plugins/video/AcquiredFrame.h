#pragma once

#include <d3d11.h>

// One acquired desktop frame. The metadata buffer holds the move rectangles
// first (24 bytes each) and the dirty rectangles right after them (16 bytes each).
struct AcquiredFrame {
    ID3D11Texture2D *image = nullptr;
    DXGI_OUTDUPL_FRAME_INFO info = {};
    BYTE *metadata = nullptr;
    UINT dirtyCount = 0;
    UINT moveCount = 0;
};
