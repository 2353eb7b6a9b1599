#pragma once

#include "HUpdateTextureHandle.h"

#include <d3d11.h>
#include <wrl/client.h>

#include <string>

struct AVFrame;
struct SwsContext;

namespace Reelcore {

// The shared texture a player's frames go into, on the player's own software
// device: NV12 for 8-bit 4:2:0 pictures of even size, RGBA for everything else.
// A frame is converted first (Prepare) and written into the texture when it is
// due (Upload), so the texture always shows the frame on time.
class ReelTexture
{
public:
    ReelTexture();
    ~ReelTexture();

    bool Prepare(const AVFrame *frame, std::string *reason);
    // Writes the prepared picture; makes a new texture for the first frame and
    // when the size or the format changes.
    bool Upload(std::string *reason);

    const Lumo::HUpdateTextureHandle *Handle() const { return &handle; }
    // True once after a new texture was made: its first receiver must open it.
    bool TakeNewTexture();
    bool LimitedRange() const { return limitedRange; }

private:
    bool MakeTexture(std::string *reason);

    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    SwsContext *scaler = nullptr;
    unsigned char *staging = nullptr; // the prepared picture, as UpdateSubresource takes it
    int stagingBytes = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    bool newTexture = false;
    bool limitedRange = false;
    Lumo::HUpdateTextureHandle handle;
};

} // namespace Reelcore
