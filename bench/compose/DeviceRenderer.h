#pragma once

#include "ComposeScene.h"

#include "d3d11.h"

#include <QString>
#include <vector>

// Draws the scene through the software device's public Direct3D 11 API, as
// a canvas does: one vertex buffer, constant block and view per area.
class DeviceRenderer {
public:
    explicit DeviceRenderer(const ComposeScene &scene);
    ~DeviceRenderer();
    DeviceRenderer(const DeviceRenderer &) = delete;
    DeviceRenderer &operator=(const DeviceRenderer &) = delete;

    // False with a reason when the device or a pipeline object cannot be made.
    bool create(QString *errorString);
    void renderFrame();

private:
    struct Area {
        ID3D11Buffer *vertices = nullptr;
        ID3D11Buffer *constants = nullptr;
        ID3D11ShaderResourceView *view = nullptr;
    };
    bool addArea(const QPointF corners[4], const QImage &picture, int formatCode, bool adjusted);

    const ComposeScene &scene;
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
    ID3D11RenderTargetView *target = nullptr;
    ID3D11Buffer *strip = nullptr;
    ID3D11Buffer *frameConstants = nullptr;
    ID3D11Buffer *timeConstants = nullptr;
    ID3D11BlendState *blend = nullptr;
    ID3D11VertexShader *vertexShader = nullptr;
    ID3D11PixelShader *pixelShader = nullptr;
    ID3D11InputLayout *layout = nullptr;
    std::vector<Area> areas;
};
