#pragma once

#include "CBItemFrame.h"
#include "HD3DAreaBase.h"
#include "HTitleTextures.h"
#include "SimpleVertex.h"
#include "ZonekitGlobal.h"

#include <DirectXMath.h>
#include <HRWLock.h>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <d3d11.h>
#include <windows.h>
#include <wrl/client.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Lumo {

class HPictureStrip;
class HSysConfigInfo;
class HUpdateTextureHandle;
class IHAreaAttributeModel;
class IHResourceFile;
struct IHAreaStateModel;
enum class HSourceState : qint32;

// The engine's texture callbacks; the first argument is the user data given to
// StartUpdateTextrueThread, the second the unit's id.
using SyncTextureSharedHandleProc = void (*)(void *userData, int id, const HUpdateTextureHandle *handles, int width,
                                             int height, int pages, int pageWidth, int pageHeight);
using SyncTextureSharedDataProc = void (*)(void *userData, int id, int format, int width, int height, void **planes,
                                           int *pitches, int pageWidth, int pageHeight);
using SyncTextureResourceViewProc = void (*)(void *userData, int id, int format, int width, int height,
                                             ID3D11ShaderResourceView **views, int viewCount, int textureMode,
                                             int pageWidth, int pageHeight);

// One content item drawn as a four-cornered, rotatable quad on a device: its
// state records, resource file, textures, texture threads and play timing.
// Content plug-ins derive from it (through IHD3DAreaUnit) and override the
// hooks. The virtual operations keep a fixed order, which plug-ins built
// against this header rely on.
//
// The owner stops the texture threads (ExitUpdateTextrueThread) before it
// deletes a unit: a plug-in's loader body runs in the derived class, which is
// gone by the time this destructor runs.
//
// Threads and what guards what. The owner's thread (the engine's GUI thread)
// creates, starts, stops, moves and edits the unit; the render thread draws it
// and stamps its frames; the loader thread and the image-list thread upload
// content; the sync thread hands frames to the engine's callbacks.
// - timingLock (recursive): the constant block cbItemFrame, the content sizes
//   (textureWidth/Height, tileWidth/Height, pageWidth/Height), the page count
//   (sourceFileCount, taken from the record when it is parsed), the geometry the
//   render thread reads (vertex, vertices, areaWidth/Height, pageStart/End),
//   the time members and the play fields of the state record (playState,
//   playFinished, playFinishMode, position, duration, sourceState). Written by the owner, the loader and
//   the render thread. Lock order: device lock, timingLock, then textureLock
//   or overlayLock. Off the render thread (which holds the device lock
//   already) it is held only around the fields, never while taking the device
//   lock; nothing takes it while holding textureLock or overlayLock.
// - textureLock: the texture, view and staging arrays, sharedTextureHandleds.
//   Written by the loader, the image-list thread (held for a whole load) and
//   the owner; the render thread only tries it, never waits for it.
// - overlayLock: the title and page-number textures, views, blocks and quads,
//   pageNumWidth/Height and pageNumText. Replaced by the owner and, for the
//   page number of moving content, by the frame timing on the render thread;
//   held only to swap or draw them, and nothing takes another of the unit's
//   locks while holding it.
// - imageMutex: image, between the loader (writer) and the sync thread.
// - frameMutex with frameReady: newFrame, the sync thread's wake-up.
// - loaderWakeMutex with loaderWake: the loader's timed waits, woken when the
//   loader is told to stop.
// - imageListLock: imageListThread, started by the loader and stopped by the
//   owner; no load starts once the unit is stopping.
// - Atomics: the stop flags, the dirty flags (set by a writer after its
//   fields, taken by the render thread), formatCode, viewCount, the flags
//   the owner flips for the render thread (visibility, selection, lines) and
//   the two volumes, which a loader thread reads when it starts a player.
// - Owner's thread only: the thread objects loaderThread and syncThread, the
//   callbacks, the resource record, the attribute record and the rest of the
//   state record.
// GetCBItemFrame hands out the block itself: a caller off the render thread
// holds timingLock while it reads or writes it.
class ZONEKIT_EXPORT IHD3DAreaUnitBase : public HD3DAreaBase {
    Q_OBJECT

public:
    static constexpr int kMaxViews = 8;

    // HBorderIndex: where a point lies on the area; HOutBorderType: the side
    // beyond which an area lay wholly off the canvas.
    enum HBorderIndex {
        Outside = -1, Inside = 0, Left = 1, TopLeft = 2, Top = 3, TopRight = 4,
        Right = 5, BottomRight = 6, Bottom = 7, BottomLeft = 8,
    };
    enum HOutBorderType { NotOutside = -1, OutLeft = 0, OutRight = 1, OutTop = 2, OutBottom = 3 };

    IHD3DAreaUnitBase(int id = 0, const char *lmprPath = "", IHResourceFile *resourceFile = nullptr);
    ~IHD3DAreaUnitBase() override;

    // Milliseconds of a monotonic time on the week-long clock of the shaders.
    static int WeekMilliseconds(qint64 nanoseconds);

    // Identity, resource and hooks.
    virtual void ParseFile(QString lmprPath);
    virtual QString GetUuid() const;
    virtual void SetUuid(QString value);
    virtual void SetOpt(const char *key, void *value);
    virtual qint64 GetSysTimeNano();
    virtual qint64 GetSysTimeMicros();
    virtual void UpdateIndexOrder(int index);
    virtual QString GetRelateUuid() const;
    virtual void SetRelateUuid(QString value);
    virtual void SetAliasName(QString value);
    virtual QString GetAliasName() const;
    // The resource was renamed: the state takes the new name, and an alias
    // that was only the old name follows it (one the operator gave stays).
    void FollowResourceRename(const QString &oldName, const QString &newName);
    virtual int GetRelateId() const;
    virtual QString GetUniqUuid() const;
    virtual void SetUniqUuid(QString value);
    virtual void SetRelateId(int id);
    virtual void ResourceId(QString id);
    virtual QString ResourceId() const;
    virtual QString SourceId() const;
    virtual bool SingleResource();
    virtual bool SingleSource();
    virtual bool SharedHandled();

    // Flags (delayed delete, locks, fixed playing time).
    virtual void DeletedFlag(bool deleted);
    virtual bool DeletedFlag() const;
    virtual void DelayDeletedState(int state);
    virtual int DelayDeletedState() const;
    virtual void SetDelayDeleteMilliSecond(int milliseconds);
    virtual void UpdateDelayDeleteEndTime(qint64 nowNs);
    virtual int CheckDelayDeleteState(qint64 nowNs);
    virtual int GetFixedPlayingTime() const;
    virtual void SetFixedPlayingTime(int milliseconds);
    virtual bool GetLocked() const;
    virtual void SetLocked(bool locked);
    virtual void SetGlobalLocked(bool locked);

    virtual QString GetLmprFile() const;
    virtual void SetLmprFile(QString path);
    virtual QString GetEffectsPath() const;

    // State records and the attributes they carry.
    virtual void DisableStretch(int value);
    virtual int DisableStretch() const;
    virtual void Alignment(int value);
    virtual int Alignment() const;
    virtual int RenderMode() const;
    virtual void RenderMode(int mode);
    virtual IHAreaStateModel *GetState() const;
    virtual IHAreaStateModel *GetRestoreState() const;
    // Both records as the two calls above give them, whole (the kind's extension
    // included), copied at one moment under timingLock; on the owner's thread,
    // which writes the rest of the record.
    struct StateRecordCopies {
        std::unique_ptr<IHAreaStateModel> state;
        std::unique_ptr<IHAreaStateModel> restore;
    };
    StateRecordCopies CopyStateRecords() const;
    // Whether the area's source can be shown, as the kind that opens it has just
    // learnt; a change is logged with the path. From any thread.
    void ReportSourceState(HSourceState sourceState, const QString &path);
    virtual void UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore);
    virtual void SyncAreaState(IHAreaStateModel *record);

    virtual void SyncTextureResourceViews(int format, int width, int height, ID3D11ShaderResourceView **views,
                                          int viewCount, int textureMode, int pageWidth, int pageHeight);

    virtual bool Init(std::shared_ptr<HSysConfigInfo> config, int canvasWidth, int canvasHeight,
                      ID3D11Device *device, ID3D11DeviceContext *context, std::shared_ptr<HRWLock> lock,
                      int fadeMilliseconds);
    virtual bool Initializing();
    virtual int Edit();

    // Title and page-number overlays.
    virtual bool UpdateAreaTitle(QString text);
    virtual void UpdateAreaTitleSize(int width, int height);
    virtual bool UpdateAreaPageNum(QString text);
    virtual void UpdateAreaPageNumSize(int width, int height);

    // Texture threads.
    virtual void StartUpdateTextrueThread(void *userData, SyncTextureSharedHandleProc handleProc,
                                          SyncTextureSharedDataProc dataProc, SyncTextureResourceViewProc viewProc);
    virtual void ExitUpdateTextrueThread();
    virtual bool UpdateSubTextureThreadState();
    // Waits up to `milliseconds` on the loader thread; ends early, with false,
    // as soon as the loader is told to stop, so no frame delay holds up a stop.
    bool WaitWhileLoaderRuns(int milliseconds);

    virtual bool Reload(bool keepPosition, bool paused);
    virtual bool SyncShader();
    virtual void NotificationAreaSizeChanged();

    virtual void TimerSecondChanging();
    virtual void TimerSecondChanged();

    // Forwarding to the engine's callbacks.
    virtual void CallbackSyncTextureSharedData();
    virtual void CallbackSyncTextureSharedData(int format, int width, int height, void **planes, int *pitches,
                                               int pageWidth, int pageHeight);
    virtual void CallbackSyncTextureSharedHandle();
    virtual void CallbackSyncTextureResourceView();

    virtual void DisableMouseAdjustAreaSize(bool disabled);
    virtual bool DisableMouseAdjustAreaSize() const;
    virtual void DisableAreaSizeChanged(bool disabled);
    virtual bool DisableAreaSizeChanged() const;
    virtual bool PlayFinish() const;
    virtual void AreaChanged(bool changed);
    virtual bool AreaChanged() const;
    virtual void ResetFixedPlayingBeginTime();

    virtual bool ContainSwitchProgram();

    // Visibility, play control and volume.
    virtual bool Visible();
    virtual void SetHide(bool hidden);
    virtual bool GetHide() const;
    virtual void Play(int playState);
    virtual void RePlay();
    virtual int PlayState() const;
    virtual int SwitchPausePlay();
    virtual void UpdateVolume(int value);
    virtual int Volume() const;
    virtual void UpdateGlobalVolume(int value);
    virtual int GetVolume() const;

    // Drawing, on the render thread.
    virtual void Render(ID3D11Buffer **indexBuffers, bool flipWinding);
    // Whether the area stands as its plan shows it: its content has been drawn
    // and its fade-in is over. Read on any thread.
    bool FirstFrameShown() const;
    virtual void RenderSimulationScreen(ID3D11Buffer **indexBuffers, bool flipWinding);
    virtual void RenderLine(ID3D11Buffer **indexBuffers);
    virtual void RenderCrossLine(ID3D11Buffer **indexBuffers, bool vertical);
    virtual void RenderTitle(ID3D11Buffer **indexBuffers, bool flipWinding);

    virtual void ResetAreaSize();
    virtual bool UpdateAreaSize(DirectX::XMFLOAT4X4 *corners, bool keepUnrotated, bool pixelTexture);
    virtual void UpdateBackColor(DirectX::XMFLOAT4 color);

    // Texture upload.
    virtual bool CreateTextureAndUpdateData(int formatCode, int width, int height, void **planes, int *rowPitches,
                                            bool recreate);
    virtual bool UpdateTexture(void *sharedHandle, bool reopen, bool textureMode, int minWidth, int minHeight,
                               int pageWidth, int pageHeight);
    virtual bool UpdateTexture(const wchar_t *imagePath);
    virtual bool UpdateTextures(QString imageList);
    // The pages of a document, each filling one equal part of the texture
    // (see HPictureStrip::Pages), one below the other when vertical.
    bool UpdatePageTextures(const QStringList &pages, bool vertical);
    virtual bool UpdateTextures(const HUpdateTextureHandle *handles, bool reopen, bool limitedRange,
                                bool textureMode, int minWidth, int minHeight);

    // Frame timing, pages and the drawn look.
    virtual void UpdateFrameTime(qint64 frameTimeNs);
    virtual void clearBlackTexture();
    virtual void SetImmediatelyFadeEffect(int mode);
    virtual void UpdateFramePos(float fraction);
    virtual void UpdateFrameProgress(float milliseconds);
    virtual void SetPlayProgress(double progress);
    virtual void SwitchPage(int command);
    virtual void EnabledBackgrounp(bool on);
    virtual bool EnabledBackgrounp() const;
    virtual void EnabledDrawLine(bool on);
    virtual bool EnabledDrawLine() const;
    virtual void SetSpecifiedBgColor(bool on);
    virtual bool GetSpecifiedBgColor() const;
    virtual SIZE GetAreaTexSize() const;
    virtual SIZE GetAreaTexPageSize() const;
    virtual SIZE GetAreaPageSize() const;
    virtual void SetAreaPageSize(SIZE size);

    // Selection and geometry.
    virtual bool GetSelected() const;
    virtual void SetSelected(bool selected);
    virtual void SetCurrentSelected(bool selected);
    virtual bool CurrentSelected() const;
    virtual DirectX::XMFLOAT4X4 GetVertex() const;
    virtual DirectX::XMFLOAT4X4 GetOrgVertex() const;
    // The normal line colour given by UpdateLineColor.
    DirectX::XMFLOAT4 GetLineColor() const { return lineColor; }
    // What a copy of the content is drawn from: the views and constant block
    // the last frame drew with, the quad's texture coordinates (top-left,
    // top-right, bottom-right, bottom-left) and whether the quad is mirrored.
    // Read under the device lock.
    struct ContentSource {
        ID3D11ShaderResourceView *const *views = nullptr;
        int viewCount = 0;
        ID3D11Buffer *constants = nullptr;
        DirectX::XMFLOAT2 texCoords[4] = {};
        bool mirrored = false;
    };
    ContentSource GetContentSource() const;
    virtual bool InVertex(POINTF point);
    virtual HBorderIndex InVertexBorder(POINTF point, float tolerance);
    virtual bool IntersectVertex(DirectX::XMFLOAT4X4 other);
    virtual void AdjustAreaSize(POINTF point, HBorderIndex handle, bool freeShape);
    virtual void RotationArea(float angle, bool fromUnrotated, int axes);
    virtual void ResetAreaRotation();

    virtual const HUpdateTextureHandle *GetSharedTextureHandleds() const;
    virtual int GetTextureFormat() const;
    virtual SIZE GetTextureSize() const;
    virtual int GetMovePeriod();
    virtual void SetMovePeriod(int milliseconds);

    virtual void SetPluginType();
    virtual QString GetPluginType();
    virtual void UpdateMaxDesktopCount(int count);
    virtual QString GetExtraDataJson();
    virtual void SetExtraDataJson(QString json);

    // The JSON attribute record.
    virtual QString GetAreaAttributeModel();
    virtual IHAreaAttributeModel *GetAreaAttribute();
    virtual void SetAreaAttributeModel(QString json);
    virtual void SetAreaAttribute(IHAreaAttributeModel *attribute);
    virtual IHAreaStateModel *GetAreaRestoreAttributeModel();
    virtual void SetRestoreAreaAttributeModel(IHAreaStateModel *restore);

    virtual void AdjustVertex(DirectX::XMFLOAT4X4 &corners, POINTF point, HBorderIndex handle, bool freeShape);
    virtual POINTF AdjustPoint(const DirectX::XMFLOAT4X4 &corners, POINTF point, HBorderIndex handle,
                               unsigned maxWidth, unsigned maxHeight);

    virtual IHResourceFile *getIHResourceFile();
    virtual void setTotalMillisecond(double milliseconds);
    virtual QString ContainSwitchProgramId();
    // The area's plan came on again and the area goes on making its picture
    // for it: content that could not be shown may try again now. Nothing by
    // default.
    virtual void ShownAgain();

    // Non-virtual operations.
    // The number of pages (the record's files when parsed), under timingLock.
    int GetSourceFileSize() const;
    void SetAllAttr(const IHAreaStateModel &source);
    void SetBasicAttr(const IHAreaStateModel &source);
    void SetColorAttr(const IHAreaStateModel &source);
    int KeepAspectRatio() const;
    void KeepAspectRatio(int value);
    int Dazzle() const;
    void Dazzle(int value);
    bool Operability() const;
    bool UpdataPosX(unsigned x);
    bool UpdataPosY(unsigned y);
    void UpdataVertices(bool pixelTexture);
    HOutBorderType AreaOutBorder();
    void ShowAreaTitle(bool show);
    bool AreaTitleShown() const { return showTitle; }
    // The titles this unit takes from and leaves to the other units of its canvas.
    void ShareTitlesWith(std::shared_ptr<HTitleTextures> titles);
    void ShowPageNumber(bool show);
    void UpdateAreaTitleSize_(int width, int height, const DirectX::XMFLOAT4X4 &corners);
    void UpdateTexture(const QImage &image);
    void setLineColor(const DirectX::XMFLOAT4 &color);
    void UpdateLineColor(DirectX::XMFLOAT4 normal, DirectX::XMFLOAT4 selected);
    CBItemFrame *GetCBItemFrame();
    // A copy of the constant block taken under timingLock.
    CBItemFrame BlockCopy() const;
    void UpdateAreaPageIndex(int page);
    void updataScale(float scale);
    void AutoUpdatePageNumInfo();
    bool getRepeatPlayStatus() const;
    // The finished flag and finish mode of the state record, written under
    // timingLock: a finished pass in mode 2 hides the unit from the render
    // thread, which is how the canvas shows and hides its helper units.
    void SetPlayFinished(bool finished);
    void SetPlayFinishMode(int mode);

signals:
    void SelectedStateChangedSignal(int id, bool selected, bool currentSelected);
    void CBItemFrameChangedSignal(CBItemFrame *cBItemFrame);
    void AreaSizeChangedSignal(DirectX::XMFLOAT4X4 *area);
    void DeletedFlagSignal(bool deletedFlag);
    void sigClearDeputySreen(int id, bool enable);
    // The unit saved its resource file anew on its own (a document converted
    // again), so that the library can show what the file now holds.
    void ResourceFileRewrittenSignal(const QString &resourceId);

protected:
    // The loader thread's body: a plug-in loops while UpdateSubTextureThreadState().
    virtual void UpdateTextrueThreadRunning();
    virtual void UpdateTextrueThreadClosing();
    virtual void UpdateTextrueThreadClosed();
    virtual void CheckPlayFinish();
    // A finished pass that holds (end mode 1) or clears (2): the frames then
    // run no finish check. Under timingLock.
    bool FinishedPassStands() const;
    virtual int getVideoProgress();
    virtual void Played();
    virtual void AreaSizeChanged(int width, int height);

    // Rotates four points about z by angle degrees, then moves them by (x, y).
    static void TransformPoints(DirectX::XMFLOAT4X4 &points, float angle, float x, float y);
    // Wakes the sync thread for a frame the texture operations just made.
    void SignalNewFrame();
    // ResetAreaSize for a content of that size; below 1 on either side, the
    // texture size of the constant block.
    void ResetAreaSizeTo(int contentWidth, int contentHeight);
    // Starts an image-list load on its own thread, stopping a running one first;
    // false once the unit is stopping, and (logged) when the system refuses the thread.
    bool StartImageListThread(std::function<void()> load);
    // True while an image-list load may go on.
    bool ImageListLoadGoesOn() const;
    // A new number of pages for content that now holds that many: the page shown
    // stays where it can (the last one when fewer remain) and its offset follows
    // the new count, so that no part of a neighbouring page shows; a move's
    // pass goes over them all at the speed of the record last parsed.
    void SetPageCount(int pages);
    // Shows page `index` (from 0) of the pages the content holds, without a
    // page label; an index out of range changes nothing.
    void TurnToPage(int index);
    // What SyncAreaState takes of a record: play state and playing time, crop,
    // colour values, alignment, ratio, stretch, fade time, size limit, page
    // number switch and alias; under timingLock.
    void TakeEditableFields(const IHAreaStateModel &record);
    // The constant block's values that follow the state record, under timingLock.
    void RefreshConstantBlock();

private:
    void RunSyncThread();
    // Puts a new thread running body into slot; false, logged, when the system refuses it.
    bool StartTextureThread(std::unique_ptr<std::thread> &slot, const char *role, std::function<void()> body);
    void StopImageListThread();
    void JoinTextureThreads();
    bool CreateConstantBlockBuffer(const CBItemFrame &block, ID3D11Buffer **buffer);
    void ReleaseDeviceObjects();
    void ReleaseTextureSlots();
    void PostFrameProgress(double milliseconds);
    void CreatePlaneTextures(int code, int width, int height, void **planes, int *rowPitches);
    void UploadPlane(int code, ID3D11Texture2D *texture, const void *pixels, int rowPitch, int width, int height);
    void InstallTextures(ID3D11Texture2D **created, ID3D11ShaderResourceView **views, int count);
    void AnnounceNewFrame();
    HRESULT SharedHandleOf(ID3D11Texture2D *texture, HANDLE *handle);
    void PublishHandles(int format, int flag, std::array<HANDLE, 4> handles);
    void SetContentSize(int width, int height, int pageWidth, int pageHeight);
    void SetTileSize(int width, int height);
    void SetBlockTextureFormat(int code);
    void SetBlockTextureMode(bool textureMode);
    // The content, tile and page sizes, each pair read under timingLock.
    SIZE ContentSize() const;
    SIZE TileSize() const;
    SIZE PageSize() const;
    HRESULT AddPlaneViews(ID3D11Texture2D *texture, const D3D11_TEXTURE2D_DESC &desc,
                          ID3D11ShaderResourceView **views, int &count);
    HRESULT AddHandleViews(const HUpdateTextureHandle &handles, ID3D11ShaderResourceView **views, int &count);
    bool UpdateStripTextures(const HPictureStrip &strip);
    // The move's pass over that many pages, at the speed and size of the record
    // last parsed. Under timingLock.
    void RetimeMove(int pages);
    void LoadImageList(const HPictureStrip &strip, QImage::Format format, ID3D11Texture2D *target);
    static void FillOverlayFrame(CBItemFrame &frame, QSize size);
    static CBItemFrame OverlayFrame(QSize size);
    bool CreateOverlayTexture(const QImage &picture, Microsoft::WRL::ComPtr<ID3D11Texture2D> &texture,
                              Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> &view);
    // The title of the text from the canvas's shared ones, else painted and uploaded.
    HTitleTextures::Title TitleOf(const QString &text);
    // The label's size for an area of the given size (kept when that is not
    // positive), under overlayLock.
    QSize SetPageNumberSize(int width, int height, int heightParts);
    // The frame timing's label: rebuilt only while shown and when its text changed.
    void RefreshPageNumber(int page, int pages);
    static QString PageNumberText(int page, int pages);
    DirectX::XMFLOAT4X4 VertexCopy() const;
    ID3D11Buffer *CreateQuadBuffer(const DirectX::XMFLOAT4X4 &quad);
    void ClearDeputyScreen();
    void ApplyNewGeometry(const IHAreaStateModel &record);
    DirectX::XMFLOAT4X4 PlacedQuad(float x, float y, float width, float height);
    void SetStripTexCoords();
    void SetPixelTexCoords(int width, int height);
    // Uploads the area's whole quad, copied under timingLock.
    void UploadAreaQuad();
    bool HoldFinishedPass();
    bool AdvancePass();
    void ShowPage(int page, int pages);
    CBItemFrame BlockWithColor(int renderMode, const DirectX::XMFLOAT4 &color) const;
    DirectX::XMFLOAT4 CurrentLineColor() const;
    // Uploads a block to a constant buffer while holding the device lock.
    void UploadBlock(ID3D11Buffer *buffer, const CBItemFrame &block);
    // Steps of the draw passes, on the render thread.
    bool DrawsNothing() const;
    bool FitsContentIntoArea() const;
    void BuildDrawQuad(SimpleVertex (&quad)[4]);
    void CropToPage(SimpleVertex (&quad)[4]) const;
    void UploadQuad(const SimpleVertex (&quad)[4]);
    void UploadContentBlock(bool forPreview);
    void BindVertexBuffer(ID3D11Buffer *buffer);
    void DrawWithBlock(ID3D11Buffer *indexBuffer, ID3D11Buffer *block, D3D11_PRIMITIVE_TOPOLOGY topology, UINT count);
    void DrawBackground(ID3D11Buffer *indexBuffer, const DirectX::XMFLOAT4 &color);
    void DrawContent(ID3D11Buffer *indexBuffer);
    void DrawBorder(ID3D11Buffer **indexBuffers);
    void DrawOverlay(ID3D11Buffer *quad, ID3D11Buffer *block, ID3D11ShaderResourceView *view, ID3D11Buffer *indexBuffer);
    void DrawTitle(ID3D11Buffer *indexBuffer);
    void DrawPageNumber(ID3D11Buffer *indexBuffer);
    bool TakePendingViews();

protected:
    int passCount = 0;
    DirectX::XMFLOAT4X4 vertex;
    std::unique_ptr<IHAreaStateModel> state;
    std::unique_ptr<IHAreaStateModel> restoreState;
    ID3D11RasterizerState *lineRasterizer = nullptr;
    QImage image;
    std::mutex imageMutex;
    int areaWidth = 1;
    int areaHeight = 1;
    int canvasWidth = 1;
    int canvasHeight = 1;
    int desktopCount = 1;
    int textureWidth = 0;
    int textureHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    std::atomic<int> viewCount{0};
    std::atomic<bool> contentDrawn{false};
    float pageStart = 0.0f;
    float pageEnd = 0.0f;
    std::atomic<int> formatCode{0};
    std::shared_ptr<HSysConfigInfo> sysConfig;
    DirectX::XMFLOAT4X4 orgVertex;
    std::atomic<bool> mirrored{false};
    ID3D11Device *d3dDevice = nullptr;
    ID3D11DeviceContext *d3dContext = nullptr;
    std::shared_ptr<HRWLock> rwLock;
    HRWLock textureLock;
    int maxTextureDimension = 16384;
    int maxTextureArraySize = 2048;
    ID3D11Texture2D *textures[kMaxViews] = {};
    ID3D11ShaderResourceView *currentViews[kMaxViews] = {};
    ID3D11ShaderResourceView *pendingViews[kMaxViews] = {};
    QImage::Format imageFormat = QImage::Format_Invalid;
    std::atomic<bool> sharedHandled{false};
    std::unique_ptr<HUpdateTextureHandle> sharedTextureHandleds;
    qint64 beginTime;
    qint64 frameTime;
    qint64 movePeriod = 8'000'000'000;
    qint64 effectPeriod = 8'000'000'000;
    // What the move's pass takes from the record last parsed, beside the page count.
    struct MoveInputs {
        int effect = 0;
        int speed = 0;
        float speedMultiple = 1.0f;
        int width = 640;
        int height = 480;
    } moveInputs;
    qint64 elapsed = 0;
    qint64 fixedPlayingBeginTime;
    qint64 restartTime;
    std::atomic<int> delayDeleteState{0};
    qint64 delayDeleteNs = 0;
    qint64 delayDeleteEndNs = 0;
    std::atomic<bool> disableMouseAdjust{false};
    std::atomic<bool> disableAreaSizeChanged{true};
    std::atomic<bool> visibleFlag{false};
    std::atomic<bool> selectedFlag{false};
    // The state record's current-selected flag, which render threads read.
    std::atomic<bool> currentSelectedFlag{false};
    std::atomic<int> volume{60};
    std::atomic<int> globalVolume{100};
    std::atomic<bool> hiddenFlag{false};
    DirectX::XMFLOAT4 lineColor{0.2588f, 0.2863f, 0.349f, 1.0f};
    DirectX::XMFLOAT4 selectedLineColor{0.0f, 1.0f, 0.0f, 1.0f};
    std::atomic<bool> drawLine{false};
    DirectX::XMFLOAT4 backColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::atomic<bool> background{false};
    std::atomic<bool> vertexBufferDirty{false};
    std::atomic<bool> constantsDirty{false};
    std::atomic<bool> backgroundConstantsDirty{false};
    std::atomic<bool> lineConstantsDirty{false};
    std::atomic<bool> viewsPending{false};
    std::atomic<bool> pageNumDirty{false};
    SimpleVertex vertices[4] = {};
    CBItemFrame cbItemFrame;
    ID3D11Buffer *backgroundConstantBuffer = nullptr;
    ID3D11Buffer *lineConstantBuffer = nullptr;
    ID3D11Buffer *frameConstantBuffer = nullptr;
    ID3D11Buffer *vertexBuffer = nullptr;
    SyncTextureSharedHandleProc handleProc = nullptr;
    SyncTextureSharedDataProc dataProc = nullptr;
    SyncTextureResourceViewProc viewProc = nullptr;
    void *userData = nullptr;
    int requestedPage = 0;
    int sourceFileCount = 0;
    QString resourceId;
    QString sourceId;
    QString effectName;
    QString lmprFile;
    std::unique_ptr<IHResourceFile> resourceFile;
    std::unique_ptr<IHAreaAttributeModel> areaAttribute;
    QString uuid;
    std::atomic<bool> deletedFlag{false};
    std::atomic<int> relateId{0};
    QString relateUuid;
    QString uniqUuid;
    QString aliasName;
    std::atomic<bool> playFinishedFlag{false};
    bool deputyCleared = false;
    quint64 totalMilliseconds = 0;
    std::atomic<bool> imagePending{false};
    std::atomic<bool> newFrame{false};
    std::mutex frameMutex;
    std::condition_variable frameReady;
    std::atomic<bool> exitSync{false};
    std::atomic<bool> exitLoader{false};
    std::mutex loaderWakeMutex;
    std::condition_variable loaderWake;
    std::atomic<bool> exitImageList{false};
    std::atomic<bool> showTitle{false};
    int titleWidth = 0;
    int titleHeight = 0;
    CBItemFrame titleFrame;
    ID3D11Texture2D *titleTexture = nullptr;
    ID3D11ShaderResourceView *titleView = nullptr;
    ID3D11Buffer *titleConstantBuffer = nullptr;
    ID3D11Buffer *titleVertexBuffer = nullptr;
    std::shared_ptr<HTitleTextures> titleTextures;
    std::atomic<bool> showPageNumber{false};
    int pageNumWidth = 0;
    int pageNumHeight = 0;
    CBItemFrame pageNumFrame;
    ID3D11Texture2D *pageNumTexture = nullptr;
    ID3D11ShaderResourceView *pageNumView = nullptr;
    ID3D11Buffer *pageNumConstantBuffer = nullptr;
    ID3D11Buffer *pageNumVertexBuffer = nullptr;
    // The text the page-number label was last built from.
    QString pageNumText;
    // The two overlays' resources, sizes and blocks (see the class comment).
    std::mutex overlayLock;
    bool restartPending = false;
    bool restartKeepsPosition = true;
    float scale = 0.1f;
    std::atomic<bool> areaChangedFlag{false};
    // Whether a state whose playing time differs marks the area changed.
    bool playingTimeMarksChange = true;
    std::unique_ptr<std::thread> loaderThread;
    std::unique_ptr<std::thread> syncThread;
    std::unique_ptr<std::thread> imageListThread;
    std::mutex imageListLock;
    std::atomic<bool> destroying{false};
    std::atomic<bool> specifiedBgColor{false};
    // Guards the block, the sizes, the geometry and the time members (see the
    // class comment).
    mutable std::recursive_mutex timingLock;
};

} // namespace Lumo
