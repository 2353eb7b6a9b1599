/*
 * Draws a group of mirrors in two passes: RenderUnits paints them into an off-screen texture, and
 * Render puts that texture on the output as one rectangle. Init has to succeed first, since it
 * works out size and place, creates the device objects from them and sets the ready flag that both
 * passes test. The mirror list is separate from that setup and can be edited at any time under its
 * mutex, which RenderUnits also holds while it draws.
 */
#include "HD3DDeputyWindowsSub.h"

#include "HD3DDeviceSetup.h"
#include "HD3DFailureLog.h"
#include "HScreenTransform.h"
#include "ReorderById.h"
#include "area/HD3DDeputyAreaUnit.h"

#include <wrl/client.h>

#include <algorithm>

using namespace DirectX;

namespace Lumo {

HD3DDeputyWindowsSub::HD3DDeputyWindowsSub(const HSimulativeSubScreen &record)
    : subScreen(record)
{
}

// Gives back the device objects and the reference Init took on the device. The listed mirrors are
// not touched.
HD3DDeputyWindowsSub::~HD3DDeputyWindowsSub()
{
    SafeRelease(vertexBuffer);
    SafeRelease(quadConstantBuffer);
    SafeRelease(shaderResourceView);
    SafeRelease(texture);
    SafeRelease(blendState);
    SafeRelease(screenConstantBuffer);
    SafeRelease(renderTargetView);
    SafeRelease(device);
}

bool HD3DDeputyWindowsSub::Init(int outputWidth, int outputHeight, ID3D11Device *device)
{
    if (!device)
        return false;
    // The new reference is taken before the old one is dropped, so passing the device already held
    // cannot destroy it in between.
    device->AddRef();
    SafeRelease(this->device);
    this->device = device;
    this->outputWidth = outputWidth;
    this->outputHeight = outputHeight;

    const HScreenTransform geometry = HScreenTransform::Of(subScreen.vertex.matrix);
    clockwise = geometry.clockwise;
    // Dot by dot, the size comes from the quad itself and the place from the pixel rectangle.
    // Otherwise both are percentages of the output: on a width of 1920, 50 percent wide at 25
    // percent left gives width 960 and left 480. Multiplying before dividing keeps the precision,
    // and fractions are cut off.
    if (subScreen.dotByDot) {
        width = int(geometry.width);
        height = int(geometry.height);
        left = subScreen.pixelRect.left();
        top = subScreen.pixelRect.top();
    } else {
        const QRect &percent = subScreen.percentRect;
        width = outputWidth * percent.width() / 100;
        height = outputHeight * percent.height() / 100;
        left = outputWidth * percent.left() / 100;
        top = outputHeight * percent.top() / 100;
    }
    screenConstants.width = width;
    screenConstants.height = height;
    // A fold unit height below 1 switches folding off, whatever the record's fold value says.
    screenConstants.foldOn = subScreen.foldUnitHeight < 1 ? 0 : int(subScreen.fold);
    screenConstants.foldUnitHeight = subScreen.foldUnitHeight < 1 ? 0 : subScreen.foldUnitHeight;
    screenConstants.transform = geometry.transform;

    SafeRelease(screenConstantBuffer);
    const D3D11_BUFFER_DESC screenDesc{sizeof(CBScreenFrame), D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA screenData{&screenConstants, 0, 0};
    HRESULT hr = device->CreateBuffer(&screenDesc, &screenData, &screenConstantBuffer);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
        return false;
    }
    if (!CreateTexture() || !CreateQuad())
        return false;
    const D3D11_BLEND_DESC blendDesc = HD3DDeviceSetup::BlendDesc();
    hr = device->CreateBlendState(&blendDesc, &blendState);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBlendState failed ({}); [{}:{}:{}]", hr);
        return false;
    }
    // Set last, so a failure at any earlier step leaves both drawing passes doing nothing.
    ready = 1;
    return true;
}

// On failure, what was already created stays in the members for the destructor to release.
bool HD3DDeputyWindowsSub::CreateTexture()
{
    const D3D11_TEXTURE2D_DESC desc = HD3DDeviceSetup::RenderTextureDesc(UINT(width), UINT(height));
    if (FAILED(device->CreateTexture2D(&desc, nullptr, &texture)))
        return false;
    D3D11_RENDER_TARGET_VIEW_DESC targetDesc = {};
    targetDesc.Format = desc.Format;
    targetDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    targetDesc.Texture2D.MipSlice = 0;
    if (FAILED(device->CreateRenderTargetView(texture, &targetDesc, &renderTargetView)))
        return false;
    // The texture has a single slice but is viewed as an array of one, because Direct3D needs the
    // view's dimension to agree with the one the shader declares.
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
    viewDesc.Format = desc.Format;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    viewDesc.Texture2DArray.MostDetailedMip = 0;
    viewDesc.Texture2DArray.MipLevels = 1;
    viewDesc.Texture2DArray.FirstArraySlice = 0;
    viewDesc.Texture2DArray.ArraySize = 1;
    return SUCCEEDED(device->CreateShaderResourceView(texture, &viewDesc, &shaderResourceView));
}

bool HD3DDeputyWindowsSub::CreateQuad()
{
    // Corners are in output pixels, clockwise from the top left: left 480 and width 960 put the
    // right edge at 1440. Texture coordinates run from 0 to 1, so the whole texture is shown.
    const float l = float(left);
    const float t = float(top);
    const float r = float(left + width);
    const float b = float(top + height);
    quad[0] = SimpleVertex{XMFLOAT3(l, t, 0.0f), XMFLOAT2(0.0f, 0.0f)};
    quad[1] = SimpleVertex{XMFLOAT3(r, t, 0.0f), XMFLOAT2(1.0f, 0.0f)};
    quad[2] = SimpleVertex{XMFLOAT3(r, b, 0.0f), XMFLOAT2(1.0f, 1.0f)};
    quad[3] = SimpleVertex{XMFLOAT3(l, b, 0.0f), XMFLOAT2(0.0f, 1.0f)};
    const D3D11_BUFFER_DESC vertexDesc{sizeof(quad), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA vertexData{quad, 0, 0};
    if (FAILED(device->CreateBuffer(&vertexDesc, &vertexData, &vertexBuffer)))
        return false;
    // The texture is R8G8B8A8: the one code that reads that byte order.
    quadConstants.textureFormat = TextureRgba8888;
    // Area, texture and tile share one size, which describes the picture as a single unscaled
    // tile.
    quadConstants.areaWidth = quadConstants.textureWidth = quadConstants.tileWidth = width;
    quadConstants.areaHeight = quadConstants.textureHeight = quadConstants.tileHeight = height;
    const D3D11_BUFFER_DESC blockDesc{sizeof(CBItemFrame), D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA blockData{&quadConstants, 0, 0};
    return SUCCEEDED(device->CreateBuffer(&blockDesc, &blockData, &quadConstantBuffer));
}

bool HD3DDeputyWindowsSub::AddUnit(HD3DDeputyAreaUnit *unit)
{
    const std::lock_guard<std::mutex> guard(unitMutex);
    if (std::find(units.begin(), units.end(), unit) != units.end())
        return false;
    units.push_back(unit);
    return true;
}

void HD3DDeputyWindowsSub::RemoveUnit(HD3DDeputyAreaUnit *unit)
{
    const std::lock_guard<std::mutex> guard(unitMutex);
    units.erase(std::remove(units.begin(), units.end(), unit), units.end());
}

// Returns a copy taken under the mutex, so the caller can walk it without the lock; the pointers
// in it do not keep the mirrors alive.
std::vector<HD3DDeputyAreaUnit *> HD3DDeputyWindowsSub::GetUnits()
{
    const std::lock_guard<std::mutex> guard(unitMutex);
    return units;
}

void HD3DDeputyWindowsSub::ReorderUnits(const std::vector<int> &ids)
{
    const std::lock_guard<std::mutex> guard(unitMutex);
    ReorderById(units, ids, [](HD3DDeputyAreaUnit *unit) { return unit->GetId(); });
}

// Leaves the render target, the viewport and the slot 0 blocks set to its own, so the caller has
// to set those of the output again before Render.
void HD3DDeputyWindowsSub::RenderUnits(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers)
{
    if (!context || !ready)
        return;
    context->ClearRenderTargetView(renderTargetView, clearColor);
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
    context->OMSetRenderTargets(1, &renderTargetView, nullptr);
    context->VSSetConstantBuffers(0, 1, &screenConstantBuffer);
    context->PSSetConstantBuffers(0, 1, &screenConstantBuffer);
    context->GSSetConstantBuffers(0, 1, &screenConstantBuffer);
    const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    context->OMSetBlendState(blendState, blendFactor, 0xFFFFFFFF);
    {
        // Held through all the draws: RemoveUnit waits, and a mirror cannot leave the list while
        // it is being drawn.
        const std::lock_guard<std::mutex> guard(unitMutex);
        for (HD3DDeputyAreaUnit *unit : units)
            unit->Render1(context, indexBuffers, 0, 0, 0, clockwise);
    }
    context->OMSetBlendState(nullptr, blendFactor, 0xFFFFFFFF);
}

// Sets only the quad's own inputs and slot 1. The output must already be the render target, since
// Direct3D does not let a texture be read while it is bound for writing.
void HD3DDeputyWindowsSub::Render(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers)
{
    if (!context || !ready)
        return;
    const UINT stride = sizeof(SimpleVertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    context->PSSetShaderResources(0, 1, &shaderResourceView);
    context->IASetIndexBuffer(indexBuffers[0], DXGI_FORMAT_R32_UINT, 0);
    context->VSSetConstantBuffers(1, 1, &quadConstantBuffer);
    context->PSSetConstantBuffers(1, 1, &quadConstantBuffer);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    // Four indices as a strip make the two triangles of the rectangle.
    context->DrawIndexed(4, 0, 0);
}

} // namespace Lumo
