// How an area unit is drawn: selection, colours, background and line blocks,
// pages and fades. The draw passes themselves run on the render thread.

#include "IHD3DAreaUnitBase.h"

#include "IHAreaStateModel.h"

using namespace DirectX;

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kWeekMs = 604'800'000;
enum BlockMode { ContentBlock = 0, BackgroundBlock = 1, LineBlock = 2 };

} // namespace

// The draw passes; the canvas calls them once per frame.
void IHD3DAreaUnitBase::Render(ID3D11Buffer **, bool) {}
void IHD3DAreaUnitBase::RenderSimulationScreen(ID3D11Buffer **, bool) {}
void IHD3DAreaUnitBase::RenderLine(ID3D11Buffer **) {}
void IHD3DAreaUnitBase::RenderCrossLine(ID3D11Buffer **, bool) {}
void IHD3DAreaUnitBase::RenderTitle(ID3D11Buffer **, bool) {}

CBItemFrame IHD3DAreaUnitBase::BlockWithColor(int renderMode, const XMFLOAT4 &color) const
{
    CBItemFrame block = cbItemFrame;
    block.renderMode = renderMode;
    block.color[0] = color.x;
    block.color[1] = color.y;
    block.color[2] = color.z;
    block.color[3] = color.w;
    return block;
}

void IHD3DAreaUnitBase::UploadBlock(ID3D11Buffer *buffer, const CBItemFrame &block)
{
    if (d3dContext && rwLock)
        rwLock->LockRun([&] { d3dContext->UpdateSubresource(buffer, 0, nullptr, &block, 0, 0); });
}

XMFLOAT4 IHD3DAreaUnitBase::CurrentLineColor() const
{
    return selectedFlag ? selectedLineColor : lineColor;
}

void IHD3DAreaUnitBase::EnabledBackgrounp(bool on)
{
    if (on) {
        const CBItemFrame block = BlockWithColor(BackgroundBlock, backColor);
        if (backgroundConstantBuffer) {
            UploadBlock(backgroundConstantBuffer, block);
        } else if (!d3dDevice || !CreateConstantBlockBuffer(block, &backgroundConstantBuffer)) {
            return;
        }
    }
    background = on;
}

bool IHD3DAreaUnitBase::EnabledBackgrounp() const { return background; }

void IHD3DAreaUnitBase::EnabledDrawLine(bool on)
{
    if (on && !lineConstantBuffer) {
        if (!d3dDevice || !CreateConstantBlockBuffer(BlockWithColor(LineBlock, CurrentLineColor()), &lineConstantBuffer))
            return;
    }
    drawLine = on;
}

bool IHD3DAreaUnitBase::EnabledDrawLine() const { return drawLine; }

void IHD3DAreaUnitBase::setLineColor(const XMFLOAT4 &color)
{
    lineColor = color;
    if (lineConstantBuffer)
        UploadBlock(lineConstantBuffer, BlockWithColor(LineBlock, CurrentLineColor()));
}

void IHD3DAreaUnitBase::UpdateLineColor(XMFLOAT4 normal, XMFLOAT4 selected)
{
    lineColor = normal;
    selectedLineColor = selected;
}

void IHD3DAreaUnitBase::UpdateBackColor(XMFLOAT4 color) { backColor = color; }
void IHD3DAreaUnitBase::SetSpecifiedBgColor(bool on) { specifiedBgColor = on; }
bool IHD3DAreaUnitBase::GetSpecifiedBgColor() const { return specifiedBgColor; }

bool IHD3DAreaUnitBase::GetSelected() const { return selectedFlag && !hiddenFlag; }
bool IHD3DAreaUnitBase::CurrentSelected() const { return state->currentSelected && !hiddenFlag; }

void IHD3DAreaUnitBase::SetSelected(bool selected)
{
    if (selected != selectedFlag) {
        selectedFlag = selected;
        lineConstantsDirty = true;
        emit SelectedStateChangedSignal(GetId(), selected, state->currentSelected);
    }
    state->selected = selected;
}

void IHD3DAreaUnitBase::SetCurrentSelected(bool selected)
{
    if (selected == state->currentSelected)
        return;
    state->currentSelected = selected;
    emit SelectedStateChangedSignal(GetId(), selectedFlag, selected);
}

CBItemFrame *IHD3DAreaUnitBase::GetCBItemFrame() { return &cbItemFrame; }

void IHD3DAreaUnitBase::SwitchPage(int command)
{
    const int pages = GetSourceFileSize();
    if (pages <= 1 || cbItemFrame.effect < 0 || cbItemFrame.effect > 4 || (command != 1 && command != 2))
        return;
    int index = cbItemFrame.pageIndex;
    if (command == 1)
        index = index + 1 >= pages ? 0 : index + 1;
    else
        index = index - 1 < 0 ? pages - 1 : index - 1;
    cbItemFrame.pageIndex = index;
    cbItemFrame.pageOffset = float(index) * (1.0f / float(pages));
    if (showPageNumber)
        ShowPage(index + 1, pages);
    vertexBufferDirty = true;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::UpdateAreaPageIndex(int page)
{
    const int pages = GetSourceFileSize();
    if (page < 1 || page > pages || pages <= 1)
        return;
    if (cbItemFrame.effect != 0) {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        requestedPage = page;
        return;
    }
    cbItemFrame.pageIndex = page - 1;
    cbItemFrame.pageOffset = float(cbItemFrame.pageIndex) * (1.0f / float(pages));
    SetStripTexCoords();
    if (showPageNumber)
        ShowPage(page, pages);
    vertexBufferDirty = true;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::SetImmediatelyFadeEffect(int mode)
{
    if (mode != 1 && mode != -1 && mode != 0)
        return;
    if (mode == 0) {
        cbItemFrame.fadeTime = 0;
    } else {
        qint64 stamp;
        {
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            stamp = frameTime;
        }
        cbItemFrame.fadeStart = WeekMilliseconds(stamp);
        const int length = int((state->fadeTime / kNsPerMs) % kWeekMs);
        cbItemFrame.fadeTime = mode * length;
    }
    constantsDirty = true;
    backgroundConstantsDirty = true;
}

void IHD3DAreaUnitBase::updataScale(float scale)
{
    if (scale <= 0.0f)
        return;
    this->scale = scale;
    if (showTitle)
        UpdateAreaTitleSize(titleWidth, titleHeight);
}

} // namespace Lumo
