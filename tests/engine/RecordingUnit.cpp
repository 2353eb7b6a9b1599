#include "RecordingUnit.h"

#include <chrono>

RecordingUnit::RecordingUnit(int id, bool visible)
    : IHD3DAreaUnitBase(id)
    , visible(visible)
{
}

RecordingUnit::~RecordingUnit()
{
    record->destroyedAtNs = std::chrono::steady_clock::now().time_since_epoch().count();
    record->destroyed = true;
}

void RecordingUnit::Render(ID3D11Buffer **indexBuffers, bool)
{
    record->indexBuffers = indexBuffers;
    ++record->renders;
}

void RecordingUnit::UpdateFrameTime(qint64 frameTimeNs)
{
    record->lastFrameTime = frameTimeNs;
    ++record->frameTimes;
}

void RecordingUnit::ExitUpdateTextrueThread()
{
    ++record->exits;
    IHD3DAreaUnitBase::ExitUpdateTextrueThread();
}
