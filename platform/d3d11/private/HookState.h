#pragma once

#include "dxgi.h"

#include <QRect>
#include <QString>

#include <vector>

namespace D3D11Soft {

// An output that a test declares in place of the machine's screens.
struct DeclaredOutput {
    QString deviceName;
    QRect desktop;
    bool primary = false;
    DXGI_MODE_ROTATION rotation = DXGI_MODE_ROTATION_IDENTITY;
};

// The settings the test hooks change; the device reads them when it needs them.
namespace HookState {
// The highest feature level devices get; 0 when not capped.
D3D_FEATURE_LEVEL FeatureLevelCap();
void SetFeatureLevelCap(D3D_FEATURE_LEVEL cap);

// The failure planned for the next call of that name, used up by this call;
// S_OK when none is planned.
HRESULT TakeFailure(const char *call);
void PlanFailure(const char *call, HRESULT result, int times);

std::vector<DeclaredOutput> DeclaredOutputs();
void SetDeclaredOutputs(const std::vector<DeclaredOutput> &outputs);

void Reset();
}

} // namespace D3D11Soft
