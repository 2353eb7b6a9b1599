/*
 * Stands in for a real area unit and notes the calls made on it without drawing. The unit and the
 * test share one UnitRecord through a shared pointer: the test copies the pointer while the unit
 * lives and reads the counts and last values afterwards, down to the destroyed flag. Visibility is
 * fixed at construction.
 */
#pragma once

#include "area/IHD3DAreaUnitBase.h"

#include <atomic>
#include <memory>

// What happened to a unit, kept apart from it so a test can look after the unit is gone.
struct UnitRecord {
    std::atomic<int> renders{0};
    std::atomic<int> frameTimes{0};
    std::atomic<qint64> lastFrameTime{0};
    std::atomic<int> exits{0};
    std::atomic<bool> destroyed{false};
    // Keeps just the pointer of the last Render call, not the buffers behind it.
    ID3D11Buffer **indexBuffers = nullptr;
    // Starts at -1, so a call that passes index 0 can be told from no call.
    int indexOrder = -1;
    int playState = -100;
    int switches = 0;
    int playBeginResets = 0;
    int volume = -1;
    int globalVolume = -1;
    int desktopCount = -1;
    int titleLayouts = 0;
    int pageCommand = 0;
    int shaderSyncs = 0;
    bool locked = false;
};

// An area unit that records what the canvas asks of it instead of drawing.
class RecordingUnit : public Lumo::IHD3DAreaUnitBase
{
public:
    explicit RecordingUnit(int id, bool visible = true);
    ~RecordingUnit() override;

    std::shared_ptr<UnitRecord> record = std::make_shared<UnitRecord>();

    bool Visible() override { return visible; }
    void Render(ID3D11Buffer **indexBuffers, bool flipWinding) override;
    void UpdateFrameTime(qint64 frameTimeNs) override;
    void UpdateIndexOrder(int index) override { record->indexOrder = index; }
    void Play(int playState) override { record->playState = playState; }
    int SwitchPausePlay() override { return ++record->switches; }
    void ResetFixedPlayingBeginTime() override { ++record->playBeginResets; }
    void UpdateVolume(int value) override { record->volume = value; }
    void SwitchPage(int command) override { record->pageCommand = command; }
    // The count goes up before the comparison, so the answer is true from the first call on.
    bool SyncShader() override { return ++record->shaderSyncs > 0; }
    void SetLocked(bool locked) override { record->locked = locked; }
    void UpdateGlobalVolume(int value) override { record->globalVolume = value; }
    void UpdateMaxDesktopCount(int count) override { record->desktopCount = count; }
    void UpdateAreaTitleSize(int, int) override { ++record->titleLayouts; }
    void ExitUpdateTextrueThread() override;

private:
    const bool visible;
};
