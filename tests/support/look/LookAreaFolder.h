#pragma once

#include <QByteArray>
#include <QString>

#include <DirectXMath.h>

// The work folder of the look programs that show the engine's picture fixture
// plug-in, and where its areas go.
namespace LookAreaFolder {

// Fills `work` as an application folder: the shader effect, the plug-in, and the
// pictures "1" and "2" with their resource files "one.lmpr" and "two.lmpr",
// each holding `lmpr`.
bool Prepare(const QString &work, const QString &fixturePlugin, const QByteArray &lmpr);

// A w x h rectangle centred on (cx, cy), turned by degrees (clockwise on screen).
DirectX::XMFLOAT4X4 TurnedCorners(float cx, float cy, float w, float h, float degrees);

} // namespace LookAreaFolder
