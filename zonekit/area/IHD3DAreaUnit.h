#pragma once

#include "IHD3DAreaUnitBase.h"

namespace Lumo {

// The area unit content plug-ins derive from: the base plus the selection
// frame of the editing canvas, four border strips and eight resize handles,
// each a plain unit that draws only its background and line.
class ZONEKIT_EXPORT IHD3DAreaUnit : public IHD3DAreaUnitBase {
    Q_OBJECT

public:
    IHD3DAreaUnit(int id = 0, const char *lmprPath = "", IHResourceFile *resourceFile = nullptr);
    ~IHD3DAreaUnit() override;

    bool Init(std::shared_ptr<HSysConfigInfo> config, int canvasWidth, int canvasHeight, ID3D11Device *device,
              ID3D11DeviceContext *context, std::shared_ptr<HRWLock> lock, int fadeMilliseconds) override;
    void Render(ID3D11Buffer **indexBuffers, bool flipWinding) override;
    void RenderLine(ID3D11Buffer **indexBuffers) override;
    bool UpdateAreaSize(DirectX::XMFLOAT4X4 *corners, bool keepUnrotated, bool pixelTexture) override;
    void SetSelected(bool selected) override;
    void SetCurrentSelected(bool selected) override;
    void UpdateMaxDesktopCount(int count) override;

    // Lays the frame out around the current corners.
    void updataLine();
    void updataScale(float scale);

protected:
    // What a reload of a picture area does besides the base's: announces the
    // current corners at once and applies them again 100 ms later, on the
    // unit's own thread.
    void ReapplyCornersAfterReload();

    // Strips along the top, bottom, right and left edges; handles at the four
    // corners, then at the midpoints of the top, right, bottom and left edges.
    IHD3DAreaUnitBase borderUnits[4];
    IHD3DAreaUnitBase handleUnits[8];

private:
    void LayOutStrips(const DirectX::XMFLOAT4X4 &corners, float angle, float width, float height, float half);
    void LayOutHandles(const DirectX::XMFLOAT4X4 &corners, float angle, float half);
    template<typename Fn>
    void ForEachFrameElement(Fn fn);
};

} // namespace Lumo
