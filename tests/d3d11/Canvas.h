#pragma once

#include "AreaBlock.h"
#include "TestDevice.h"

#include <QImage>
#include <QPointF>

#include <array>
#include <vector>

// A small render target with the default effect set up as the render windows
// set it up: projection in b0, time in b2, the three index buffers, sampler and
// alpha blending. Areas are drawn from their four corners (top-left,
// top-right, bottom-right, bottom-left) in target pixels.
class Canvas
{
public:
    Canvas(int width, int height, DXGI_FORMAT format = DXGI_FORMAT_B8G8R8A8_UNORM);

    bool ready() const { return ready_; }
    ID3D11Device *device() const { return d_.device.Get(); }
    ID3D11DeviceContext *context() const { return d_.context.Get(); }

    void clear(float r, float g, float b, float a);
    void setTime(int milliseconds);
    // A texture of the picture's bytes in the given 4-byte format and its view.
    ComPtr<ID3D11ShaderResourceView> view(const QImage &picture, DXGI_FORMAT format, UINT misc = 0);
    // Draws the area's quad as a strip through index buffer `indexBuffer` (0 or 1).
    void drawArea(const std::array<QPointF, 4> &corners, const AreaBlock &block,
                  const std::vector<ID3D11ShaderResourceView *> &views, int indexBuffer = 0);
    // Draws the closed outline of the corners with the line state, in `colour`.
    void drawOutline(const std::array<QPointF, 4> &corners, const float colour[4]);
    QImage frame() const;

private:
    void bindArea(const std::array<QPointF, 4> &corners, const AreaBlock &block);

    TestDevice d_;
    ComPtr<ID3D11Texture2D> target_;
    ComPtr<ID3D11RenderTargetView> targetView_;
    ComPtr<ID3D11Buffer> frameBlock_, timeBlock_, areaBlock_, vertices_;
    ComPtr<ID3D11Buffer> indices_[3];
    ComPtr<ID3D11VertexShader> vs_;
    ComPtr<ID3D11PixelShader> ps_;
    ComPtr<ID3D11InputLayout> layout_;
    ComPtr<ID3D11SamplerState> sampler_;
    ComPtr<ID3D11BlendState> blend_;
    ComPtr<ID3D11RasterizerState> lines_;
    bool ready_ = false;
};

// Corners of an axis-aligned rectangle.
std::array<QPointF, 4> Rect(double left, double top, double right, double bottom);
