/*
 * Writes the calls made on the unit into its shared record, so a test holding that record can
 * still read them after the destructor has set destroyed.
 */
#include "RecordingUnit.h"

RecordingUnit::RecordingUnit(int id, bool visible)
    : IHD3DAreaUnitBase(id)
    , visible(visible)
{
}

RecordingUnit::~RecordingUnit()
{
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
