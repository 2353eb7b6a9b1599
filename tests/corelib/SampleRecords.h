#pragma once

#include "HD3DProject.h"

// Filled project records, every field away from its default, for the
// round-trip and project tests.
namespace CorelibTest {

DirectX::XMFLOAT4X4 Corners();
Lumo::HSimulativeSubScreen SubScreen();
Lumo::HSimulativeScreen Screen();
Lumo::HSimulativeArea Area();
Lumo::HPlanTimingSettingItem Timing();
void FillProject(Lumo::HD3DProject &project);

} // namespace CorelibTest
