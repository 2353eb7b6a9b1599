#pragma once

#include "CBItemFrame.h"
#include "HD3DAreaBase.h"
#include "SimpleVertex.h"
#include "ZonekitGlobal.h"

#include <DirectXMath.h>
#include <HRWLock.h>
#include <d3d11.h>
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Lumo {

class HSimulativeArea;
class HUpdateTextureHandle;

// An area unit drawn a second time on a deputy output, with the output's own
// device: it follows the unit's constant block, corners and deleted flag
// through the unit's signals, takes the unit's textures as shared handles, raw
// planes or views, and draws the quad as it is (Render), folded into strips
// (Render1) or as the part of it inside a canvas region mapped onto the output
// (Render2). Every position is moved by the 300-pixel canvas margin.
class ZONEKIT_EXPORT HD3DDeputyAreaUnit : public HD3DAreaBase {
    Q_OBJECT

public:
    static constexpr int kMaxViews = 8;
    using ViewsCallback = void (*)(void *user, int id, int textureFormat, int texWidth, int texHeight,
                                   ID3D11ShaderResourceView **views, int count, int pageWidth, int pageHeight);

    explicit HD3DDeputyAreaUnit(int id);
    ~HD3DDeputyAreaUnit() override;

    int GetRelateId() const;
    void SetRelateId(int id);
    void UpdateBackColor(DirectX::XMFLOAT4 color);
    bool EnabledBackgrounp() const;
    void SetSpecifiedBgColor(bool on);
    bool GetSpecifiedBgColor() const;
    void SetBlackScreenMode(bool on);
    void ClearStatusData();

    bool Init(int outputWidth, int outputHeight, ID3D11Device *device, int pageCount);
    // Where the output shows the canvas; the unit is visible when it meets that quad.
    void SetD3DVertex(DirectX::XMFLOAT4X4 outputRegion);
    void Visible(bool visible);
    bool Visible() const;
    bool IntersectVertex(const DirectX::XMFLOAT4X4 &quad) const;

    // Following the unit.
    bool UpdateAreaSize(DirectX::XMFLOAT4X4 *corners);
    void SyncCBItemFrame(CBItemFrame *block);

    // Texture intake, from the unit's sync thread.
    void SyncTextureShared(int textureFormat, void *handles, int count, int minWidth, int minHeight);
    bool SyncTextureShareds(const HUpdateTextureHandle *handles, int minWidth, int minHeight, int pageCount,
                            int pageWidth, int pageHeight);
    void SyncTextureResourceViews(int textureFormat, int width, int height, ID3D11ShaderResourceView **views,
                                  int count, int pageWidth, int pageHeight);
    // Raw planes of a picture: uploaded in place while the format and size
    // stay, else into new textures of the deputy's own. False without planes.
    bool CreateTextureAndUpdateData(ID3D11DeviceContext *context, std::shared_ptr<HRWLock> deviceLock,
                                    int textureFormat, int width, int height, void **planes, int *pitches,
                                    int pageWidth, int pageHeight);
    void SetAreaTexSize(SIZE size);
    void SetAreaTexPageSize(SIZE size);
    void SetAreaPageSize(SIZE size);
    void InitCallbackProc(void *user, ViewsCallback callback);
    void CallbackSyncTextureResourceView();

    // Drawing, on the output's render thread.
    void Render(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, bool flip);
    void Render1(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, int stripCount, int stripsEnabled,
                 unsigned int, bool flip);
    // Throws std::runtime_error when a per-draw buffer cannot be made.
    void Render2(const HSimulativeArea &canvasRegion, const HSimulativeArea &outputRegion,
                 ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, int stripCount, int stripsEnabled,
                 unsigned int, bool flip);
    // Render2 for a render loop: a failure is logged and the unit skipped for
    // this frame, so that it never ends the render thread. False when skipped.
    bool RenderMapped(const HSimulativeArea &canvasRegion, const HSimulativeArea &outputRegion,
                      ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, int stripCount, int stripsEnabled,
                      bool flip) noexcept;

    // The strip indices that draw a convex polygon of `count` points (3 to 8).
    static std::vector<UINT> PolygonStripIndices(int count);

public slots:
    void CBItemFrameChangedSlot(CBItemFrame *block);
    void AreaSizeChangedSlot(DirectX::XMFLOAT4X4 *corners);
    void DeletedFlagSlot(bool deleted);

private:
    // What the unit's thread (corners, back colour) and the texture intake
    // (format, sizes, page count) give the render thread besides the block.
    struct Shape {
        int textureFormat = 0;
        SIZE areaTexSize{0, 0};
        SIZE areaTexPageSize{0, 0};
        SIZE areaPageSize{0, 0};
        int pageCount = 0;
        DirectX::XMFLOAT4 backColor{0.0f, 0.0f, 0.0f, 0.0f};
        DirectX::XMFLOAT4X4 corners{};
        SimpleVertex vertices[4] = {};
        bool mirrored = false;
        int areaWidth = 0;
        int areaHeight = 0;
    };

    bool CreateBlockBuffer(const CBItemFrame &block, ID3D11Buffer **buffer);
    // The block as the render thread uses it and, when asked, the shape of the
    // same moment, copied under frameLock.
    CBItemFrame FrameCopy(Shape *shapeCopy = nullptr) const;
    Shape ShapeCopy() const;
    CBItemFrame SizedFrame(Shape *shapeCopy = nullptr);
    CBItemFrame BackgroundBlock() const;
    static void WriteSizes(const Shape &shape, CBItemFrame &block);
    // Starts a frame: false when nothing is to be drawn.
    bool BeginDraw(ID3D11DeviceContext *context);
    void PromotePendingViews();
    // Whether the last hand-over gave the deputy's own textures.
    bool ShowsOwnTextures();
    // Hands views over to the render. Owned textures stay unless replacements
    // are given; `nullptr` for them releases the old ones.
    void HandOver(ID3D11ShaderResourceView *const *views, int count, bool keepOwnedTextures,
                  ID3D11Texture2D *const *newOwnedTextures = nullptr);
    void UploadPlanes(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &deviceLock, int format,
                      SIZE size, void **planes, int *pitches);
    void CreatePlaneTextures(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &deviceLock, int format,
                             SIZE size, void **planes, int *pitches);
    ID3D11ShaderResourceView *MakeArrayView(ID3D11Texture2D *texture, DXGI_FORMAT format);
    ID3D11ShaderResourceView *MakePlainView(ID3D11Texture2D *texture);
    Microsoft::WRL::ComPtr<ID3D11Texture2D> OpenShared(HANDLE handle);
    void UploadFrame(ID3D11DeviceContext *context, const CBItemFrame &block);
    void DrawBackground(ID3D11DeviceContext *context, ID3D11Buffer *indexBuffer, UINT count);
    void DrawContent(ID3D11DeviceContext *context, ID3D11Buffer *indexBuffer, UINT count);
    void DrawQuad(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, const SimpleVertex (&quad)[4],
                  const CBItemFrame &block, int indexSlot);
    static void StripQuad(int strip, int strips, const CBItemFrame &block, const Shape &shape,
                          SimpleVertex (&quad)[4]);
    static void SourceQuad(const CBItemFrame &block, const Shape &shape, SimpleVertex (&quad)[4]);
    static void TextureWindow(const CBItemFrame &block, const Shape &shape, float &uMin, float &uMax, float &vMin,
                              float &vMax);
    Microsoft::WRL::ComPtr<ID3D11Buffer> MakeDrawBuffer(const void *data, UINT size, UINT binding, const char *failure);

    ID3D11Device *device = nullptr;
    HRWLock lock;
    int maxTextureSize = 16384;
    // Set with the pending views under `lock`, read by the render thread.
    std::atomic<int> viewCount{0};
    ID3D11Texture2D *ownedTextures[kMaxViews] = {};
    bool showsOwnTextures = false;
    ID3D11ShaderResourceView *activeViews[kMaxViews] = {};
    ID3D11ShaderResourceView *pendingViews[kMaxViews] = {};
    // Set from the unit's thread and texture intake, read by the render thread.
    std::atomic<bool> visible{false};
    std::atomic<bool> deleted{false};
    std::atomic<bool> blackScreenMode{false};
    bool background = false;
    bool specifiedBgColor = false;
    std::atomic<bool> verticesDirty{false};
    std::atomic<bool> constantsDirty{false};
    std::atomic<bool> backgroundDirty{false};
    std::atomic<bool> viewsPending{false};
    // The unit's thread replaces the block and the shape while the render
    // thread uploads and draws them; held only to copy them, never across a
    // device call or another lock.
    mutable std::mutex frameLock;
    CBItemFrame frame;
    Shape shape;
    ID3D11Buffer *backgroundConstantBuffer = nullptr;
    ID3D11Buffer *frameConstantBuffer = nullptr;
    ID3D11Buffer *vertexBuffer = nullptr;
    int relateId = 0;
    int outputWidth = 1;
    int outputHeight = 1;
    DirectX::XMFLOAT4X4 outputRegion{};
    ViewsCallback callback = nullptr;
    void *callbackUser = nullptr;
};

} // namespace Lumo
