/*
 * Adds a selection frame to the base area unit: strips along the edges and square handles at
 * corners and edge midpoints, each a base unit of its own. Calls that may change the corners, the
 * selection or the zoom go to the base first and then to updataLine, which reads the resulting
 * state and lays out or hides the frame. Rendering draws the area first and the frame elements
 * after it. Elements are hidden through their play-finished flag, for which Init sets the finish
 * mode.
 */
#include "IHD3DAreaUnit.h"

#include "IHAreaStateModel.h"

#include <QTimer>

using namespace DirectX;

namespace Lumo {

namespace {

const XMFLOAT4 kFrameColor(27.0f / 255.0f, 225.0f / 255.0f, 1.0f, 1.0f);
const XMFLOAT4 kHandleColor(1.0f, 1.0f, 1.0f, 1.0f);
const XMFLOAT4 kSelectedColor(0.0f, 1.0f, 0.0f, 1.0f);
// Half the strip thickness in screen pixels; the canvas zoom scales it to canvas pixels.
constexpr float kHalfThickness = 1.5f;
// A handle is this many half thicknesses from its centre to each side.
constexpr float kHandleHalfSides = 3.0f;

XMFLOAT2 Midpoint(const XMFLOAT4X4 &c, int a, int b)
{
    // Each matrix row is one corner, with x and y in its first two columns. Averaging the corners
    // as they stand gives the right point for a turned area too.
    return XMFLOAT2((c.m[a][0] + c.m[b][0]) * 0.5f, (c.m[a][1] + c.m[b][1]) * 0.5f);
}

XMFLOAT4X4 Box(float halfWidth, float halfHeight)
{
    // Corners run top left, top right, bottom right, bottom left around the origin, the same order
    // as in an area's vertex matrix.
    return XMFLOAT4X4(-halfWidth, -halfHeight, 0.0f, 1.0f,
                      halfWidth, -halfHeight, 0.0f, 1.0f,
                      halfWidth, halfHeight, 0.0f, 1.0f,
                      -halfWidth, halfHeight, 0.0f, 1.0f);
}

void Hide(IHD3DAreaUnitBase &element, bool hidden)
{
    // Finished serves as hidden here; this depends on the finish mode given to the frame elements
    // in Init.
    element.SetPlayFinished(hidden);
}

} // namespace

IHD3DAreaUnit::IHD3DAreaUnit(int id, const char *lmprPath, IHResourceFile *resourceFile)
    : IHD3DAreaUnitBase(id, lmprPath, resourceFile)
{
}

IHD3DAreaUnit::~IHD3DAreaUnit() = default;

template<typename Fn>
void IHD3DAreaUnit::ForEachFrameElement(Fn fn)
{
    // Strips come before handles, so that handles are drawn after the strips they sit on.
    for (IHD3DAreaUnitBase &strip : borderUnits)
        fn(strip);
    for (IHD3DAreaUnitBase &handle : handleUnits)
        fn(handle);
}

bool IHD3DAreaUnit::Init(std::shared_ptr<HSysConfigInfo> config, int canvasWidth, int canvasHeight,
                         ID3D11Device *device, ID3D11DeviceContext *context, std::shared_ptr<HRWLock> lock,
                         int fadeMilliseconds)
{
    const bool result =
        IHD3DAreaUnitBase::Init(config, canvasWidth, canvasHeight, device, context, lock, fadeMilliseconds);
    const auto initFrameElement = [&](IHD3DAreaUnitBase &element, const XMFLOAT4 &color) {
        element.Init(config, canvasWidth, canvasHeight, device, context, lock, fadeMilliseconds);
        // Hidden until the area is selected: a finished pass that clears the area draws nothing.
        element.SetPlayFinished(true);
        element.SetPlayFinishMode(2);
        element.UpdateBackColor(color);
        element.EnabledBackgrounp(true);
        element.EnabledDrawLine(true);
    };
    for (IHD3DAreaUnitBase &strip : borderUnits)
        initFrameElement(strip, kFrameColor);
    for (IHD3DAreaUnitBase &handle : handleUnits)
        initFrameElement(handle, kHandleColor);
    UpdateLineColor(kFrameColor, kFrameColor);
    return result;
}

void IHD3DAreaUnit::Render(ID3D11Buffer **indexBuffers, bool flipWinding)
{
    IHD3DAreaUnitBase::Render(indexBuffers, flipWinding);
    ForEachFrameElement([&](IHD3DAreaUnitBase &element) { element.Render(indexBuffers, flipWinding); });
}

void IHD3DAreaUnit::RenderLine(ID3D11Buffer **indexBuffers)
{
    IHD3DAreaUnitBase::RenderLine(indexBuffers);
    // The elements go through Render even in the line pass, because a strip or handle is visible
    // as a filled background.
    ForEachFrameElement([&](IHD3DAreaUnitBase &element) { element.Render(indexBuffers, false); });
}

bool IHD3DAreaUnit::UpdateAreaSize(XMFLOAT4X4 *corners, bool keepUnrotated, bool pixelTexture)
{
    const bool result = IHD3DAreaUnitBase::UpdateAreaSize(corners, keepUnrotated, pixelTexture);
    // The layout reads vertex and the state record, so it must follow the base call. The frame
    // elements are plain base units, so resizing them does not come back here.
    updataLine();
    return result;
}

void IHD3DAreaUnit::SetSelected(bool selected)
{
    IHD3DAreaUnitBase::SetSelected(selected);
    updataLine();
}

void IHD3DAreaUnit::SetCurrentSelected(bool selected)
{
    IHD3DAreaUnitBase::SetCurrentSelected(selected);
    updataLine();
}

void IHD3DAreaUnit::UpdateMaxDesktopCount(int count)
{
    IHD3DAreaUnitBase::UpdateMaxDesktopCount(count);
    // The elements get the desktopCount the unit holds after the base call, not the raw argument.
    ForEachFrameElement([this](IHD3DAreaUnitBase &element) { element.UpdateMaxDesktopCount(desktopCount); });
}

void IHD3DAreaUnit::ReapplyCornersAfterReload()
{
    // The corners are read when the timer fires, so a move within the 100 ms is kept rather than
    // undone. With this as context the call is dropped if the unit is destroyed first, and it
    // needs an event loop on the unit's thread.
    QTimer::singleShot(100, this, [this] {
        // A local copy, so that UpdateAreaSize is not handed a pointer to the very member it may
        // write.
        XMFLOAT4X4 corners = vertex;
        UpdateAreaSize(&corners, true, false);
    });
    emit AreaSizeChangedSignal(&vertex);
}

void IHD3DAreaUnit::updataScale(float scale)
{
    IHD3DAreaUnitBase::updataScale(scale);
    updataLine();
}

void IHD3DAreaUnit::updataLine()
{
    const IHAreaStateModel &s = *GetState();
    // Turns the other way round from the state's angle: 30 becomes 330, the same as -30.
    const float angle = 360.0f - s.angle;
    // Dividing by the zoom keeps the thickness constant on screen: at scale 0.5 half is 3 canvas
    // pixels, so a strip is 6 thick and shows as 3 screen pixels. The scale must not be 0.
    const float half = kHalfThickness / scale;
    const XMFLOAT4X4 corners = vertex;
    // A selected area shows its strips; handles also need currentSelected, so of several selected
    // areas only a current one offers them. A suppressed area shows neither.
    const bool framed = s.selected && !s.renderSuppressed;
    if (framed) {
        LayOutStrips(corners, angle, float(s.width), float(s.height), half);
    } else {
        for (IHD3DAreaUnitBase &strip : borderUnits)
            Hide(strip, true);
    }
    if (framed && s.currentSelected) {
        LayOutHandles(corners, angle, half);
    } else {
        for (IHD3DAreaUnitBase &handle : handleUnits)
            Hide(handle, true);
    }
}

void IHD3DAreaUnit::LayOutStrips(const XMFLOAT4X4 &c, float angle, float width, float height, float half)
{
    // The order top, bottom, right, left fixes which index of borderUnits is which edge. Side
    // strips are built lying flat like the others and get their upright position from the extra 90
    // degrees.
    const struct {
        float length;
        float angle;
        XMFLOAT2 anchor;
    } strips[4] = {{width, angle, Midpoint(c, 0, 1)},
                   {width, angle, Midpoint(c, 3, 2)},
                   {height, angle + 90.0f, Midpoint(c, 1, 2)},
                   {height, angle + 90.0f, Midpoint(c, 0, 3)}};
    for (int i = 0; i < 4; ++i) {
        // Each end reaches half a thickness past the corner, so that crossing strips fill the
        // corner square. At scale 1 a 400 x 200 area gets strips of 403 x 3 and 203 x 3.
        XMFLOAT4X4 quad = Box(strips[i].length / 2.0f + half, half);
        TransformPoints(quad, strips[i].angle, strips[i].anchor.x, strips[i].anchor.y);
        IHD3DAreaUnitBase &strip = borderUnits[i];
        strip.UpdateAreaSize(&quad, true, false);
        strip.UpdateBackColor(lineColor);
        strip.EnabledBackgrounp(true);
        strip.setLineColor(lineColor);
    }
    for (IHD3DAreaUnitBase &strip : borderUnits) {
        Hide(strip, false);
        strip.UpdateLineColor(lineColor, kSelectedColor);
    }
}

void IHD3DAreaUnit::LayOutHandles(const XMFLOAT4X4 &c, float angle, float half)
{
    // Corners first, then the top, right, bottom and left midpoints; the index in handleUnits
    // follows this order.
    const XMFLOAT2 anchors[8] = {{c.m[0][0], c.m[0][1]}, {c.m[1][0], c.m[1][1]}, {c.m[2][0], c.m[2][1]},
                                 {c.m[3][0], c.m[3][1]}, Midpoint(c, 0, 1),      Midpoint(c, 1, 2),
                                 Midpoint(c, 2, 3),      Midpoint(c, 3, 0)};
    // At scale 1 this is 3 * 1.5 = 4.5, a 9 x 9 square over a strip 3 thick. As half already
    // carries the zoom, handles keep their size on screen too.
    const float side = kHandleHalfSides * half;
    for (int i = 0; i < 8; ++i) {
        XMFLOAT4X4 quad = Box(side, side);
        // Handles take the area's angle, so their sides stay parallel to its edges.
        TransformPoints(quad, angle, anchors[i].x, anchors[i].y);
        handleUnits[i].UpdateAreaSize(&quad, true, false);
        handleUnits[i].setLineColor(lineColor);
    }
    for (IHD3DAreaUnitBase &handle : handleUnits) {
        Hide(handle, false);
        handle.UpdateLineColor(lineColor, kSelectedColor);
    }
}

} // namespace Lumo
