#pragma once

#include "DeviceObjects.h"
#include "d3d11.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <vector>

// Draws a scene through the software device's public Direct3D 11 API, as a
// canvas does: one vertex buffer, constant block and view per area (two views
// for an NV12 area), drawn in the order they were added.
class DeviceRenderer {
public:
    // How an area is shown: opacity and the colour adjustments.
    struct Look {
        double opacity = 1;
        float luminance = 1, saturation = 1, contrast = 1;
    };

    DeviceRenderer(int width, int height);
    ~DeviceRenderer();
    DeviceRenderer(const DeviceRenderer &) = delete;
    DeviceRenderer &operator=(const DeviceRenderer &) = delete;

    // False with a reason when the device or a pipeline object cannot be made.
    bool create(QString *errorString);
    // A B8G8R8A8 picture drawn at its corners with texture format code `formatCode`.
    bool addPicture(const QPointF corners[4], const QImage &picture, int formatCode, const Look &look);
    // A full-screen NV12 (limited range) area whose texels setVideoFrame() replaces.
    bool addVideo();
    // Uploads one NV12 frame of the target's size into the video area.
    void setVideoFrame(const QByteArray &nv12);

    void renderFrame();
    // The last frame drawn, Format_ARGB32.
    QImage frame() const;

private:
    struct Area {
        ID3D11Buffer *vertices = nullptr;
        ID3D11Buffer *constants = nullptr;
        ID3D11ShaderResourceView *views[2] = {};
        UINT viewCount = 1;
    };
    bool addArea(const QPointF corners[4], const void *block, ID3D11Texture2D *texture, const DXGI_FORMAT *viewFormats,
                 UINT viewCount);

    int width, height;
    // The device, its context and the pipeline objects a canvas shares.
    Lumo::DeviceObjects d3d;
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
    ID3D11Texture2D *targetTexture = nullptr;
    ID3D11RenderTargetView *target = nullptr;
    ID3D11Texture2D *video = nullptr;
    std::vector<Area> areas;
};
