#pragma once

#include "CBItemFrame.h"
#include "CBScreenFrame.h"
#include "HSimulativeSubScreen.h"
#include "SimpleVertex.h"
#include "StagecoreGlobal.h"

#include <d3d11.h>

#include <mutex>
#include <vector>

namespace Lumo {

class HD3DDeputyAreaUnit;

// One sub-screen of a deputy output: the mirrors over its quad on the canvas
// are drawn into a texture of its own (the quad fills the texture), and the
// texture is then drawn as a rectangle at the sub-screen's place on the output.
// The deputy owns the mirrors; the list here only names them, in the deputy's
// drawing order. unitMutex guards units: the GUI thread edits the list, the
// deputy's render thread draws from it and drops mirrors being deleted.
class STAGECORE_EXPORT HD3DDeputyWindowsSub
{
public:
    explicit HD3DDeputyWindowsSub(const HSimulativeSubScreen &record);
    ~HD3DDeputyWindowsSub();
    HD3DDeputyWindowsSub(const HD3DDeputyWindowsSub &) = delete;
    HD3DDeputyWindowsSub &operator=(const HD3DDeputyWindowsSub &) = delete;

    // Size, place and transform, and every device object; true when all were made.
    bool Init(int outputWidth, int outputHeight, ID3D11Device *device);
    // False when the mirror is listed already.
    bool AddUnit(HD3DDeputyAreaUnit *unit);
    void RemoveUnit(HD3DDeputyAreaUnit *unit);
    // The first listed mirror of each id, in the ids' order, goes to the end.
    void ReorderUnits(const std::vector<int> &ids);
    std::vector<HD3DDeputyAreaUnit *> GetUnits();
    // The mirrors into the texture.
    void RenderUnits(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers);
    // The texture onto the current render target, with the caller's screen block and blend.
    void Render(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers);

    const HSimulativeSubScreen &GetRecord() const { return subScreen; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetLeft() const { return left; }
    int GetTop() const { return top; }
    ID3D11Texture2D *GetTexture() const { return texture; }

private:
    bool CreateTexture();
    bool CreateQuad();

    HSimulativeSubScreen subScreen;
    int outputWidth = 0;
    int outputHeight = 0;
    ID3D11Device *device = nullptr;
    ID3D11RenderTargetView *renderTargetView = nullptr;
    bool clockwise = false;
    CBScreenFrame screenConstants;
    ID3D11Buffer *screenConstantBuffer = nullptr;
    ID3D11BlendState *blendState = nullptr;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int ready = 0;
    ID3D11Texture2D *texture = nullptr;
    ID3D11ShaderResourceView *shaderResourceView = nullptr;
    SimpleVertex quad[4] = {};
    CBItemFrame quadConstants;
    ID3D11Buffer *quadConstantBuffer = nullptr;
    ID3D11Buffer *vertexBuffer = nullptr;
    std::mutex unitMutex;
    std::vector<HD3DDeputyAreaUnit *> units;
};

} // namespace Lumo
