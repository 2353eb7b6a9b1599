#pragma once

#include "HUpdateTextureHandle.h"

#include <d3d11.h>
#include <wrl/client.h>

#include <string>

struct AVFrame;
struct SwsContext;

namespace Reelcore {

// The shared texture a player's frames go into, on the player's own software
// device: NV12 for 8-bit 4:2:0 pictures of even size in BT.709 colours (the
// matrix the device shows NV12 with), RGBA for everything else, converted
// with the matrix and range the picture is tagged with. Pictures stored turned
// (a phone's portrait video) are turned upright here.
// Frames are converted ahead into a few waiting pictures (Prepare) and written
// into the texture when each is due (Upload), so the texture always shows the
// frame on time and a busy moment of the machine does not make one late.
class ReelTexture
{
public:
    static constexpr int Depth = 4; // pictures that may wait

    ReelTexture();
    ~ReelTexture();

    bool IsFull() const { return waiting == Depth; }
    bool IsEmpty() const { return waiting == 0; }
    void Clear() { waiting = 0; }

    // Converts the frame into the next free picture, turned clockwise by
    // quarterTurns (0 to 3); the caller checks IsFull first.
    bool Prepare(const AVFrame *frame, int quarterTurns, std::string *reason);
    // Writes the oldest waiting picture; makes a new texture for the first
    // frame and when the size or the format changes.
    bool Upload(std::string *reason);

    const Lumo::HUpdateTextureHandle *Handle() const { return &handle; }
    // True once after a new texture was made: its first receiver must open it.
    bool TakeNewTexture();
    bool LimitedRange() const { return limitedRange; }

private:
    struct Picture {
        unsigned char *bytes = nullptr; // as UpdateSubresource takes them
        int size = 0;
        int width = 0;
        int height = 0;
        int pitch = 0;
        DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
        bool limitedRange = false;
    };

    bool SetUpConverter(const AVFrame *frame, bool nv12, std::string *reason);
    // Room for the unturned picture of a turned frame; null when none can be had.
    unsigned char *Scratch(int size);
    bool MakeTexture(const Picture &picture, std::string *reason);

    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    D3D11_TEXTURE2D_DESC textureDesc{};
    SwsContext *scaler = nullptr;
    bool fullRange = false; // what the converter was last set up for
    int scalerColorspace = 0;
    Picture pictures[Depth];
    unsigned char *scratch = nullptr;
    int scratchSize = 0;
    int first = 0; // the oldest waiting picture
    int waiting = 0;
    bool newTexture = false;
    bool limitedRange = false;
    Lumo::HUpdateTextureHandle handle;
};

} // namespace Reelcore
