#pragma once

#include "Canvas.h"

#include <DirectXMath.h>
#include <QColor>
#include <QImage>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

// Drawing area units onto a small software canvas and probing its pixels.
namespace AreaRenderFixtures {

// A canvas with the render windows' three index buffers: two windings of the
// quad strip and the closed outline.
class Bench {
public:
    Bench(int width, int height);
    Canvas canvas;
    ID3D11Buffer *indexBuffers[3] = {};
    ~Bench();

    // A B8G8R8A8 texture of the picture and its view; the bench keeps it alive.
    ID3D11ShaderResourceView *View(const QImage &picture);
    QColor Pixel(int x, int y) const;

private:
    std::vector<ComPtr<ID3D11ShaderResourceView>> views;
};

// Vertical bands of equal width in the given colours, `width` × `height` pixels.
QImage Bands(int width, int height, const std::vector<QColor> &colours);
// Corners of an axis-aligned rectangle as area corners (rows top-left, top-right, bottom-right, bottom-left).
DirectX::XMFLOAT4X4 Corners(float left, float top, float right, float bottom);
// The largest difference of a channel between two pictures, each sampled at the
// centres of the cells of a columns x rows grid laid over it; 256 when their
// shapes differ (one tall, the other wide).
int LargestDifferenceAtCells(const QImage &a, const QImage &b, int columns, int rows);
// Whether two colours agree within one step in 255 per channel.
bool Near(const QColor &a, const QColor &b);
// The box of the frame's pixels within 40 steps of the colour in each channel;
// empty when there are none.
QRect BoxNear(const QImage &frame, const QColor &colour);
// Whether each edge of the box lies within `slack` pixels of the wanted one's.
bool EdgesWithin(const QRect &box, const QRect &wanted, int slack);
// "x,y wxh", for messages.
std::string Text(const QRect &box);

} // namespace AreaRenderFixtures
