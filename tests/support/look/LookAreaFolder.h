#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <DirectXMath.h>

// The work folder of the look programs that show the engine's picture fixture
// plug-in: it stands for the application folder (the shader effect and the
// plug-in) and holds the pictures "1" and "2" with their resource files
// "one.lmpr" and "two.lmpr".
class LookAreaFolder
{
public:
    // A resource file naming only the plug-in's file.
    static constexpr const char *PluginOnly = R"({"pluginPath":"libEngineFixtureImage.so"})";

    // Each resource file holds `lmpr`; the folder becomes the current one when asked.
    LookAreaFolder(const QString &fixturePlugin, const QByteArray &lmpr, bool makeCurrent);

    // False (and said on stdout) when the folder could not be filled.
    bool Ready() const { return ready; }
    QString Path() const { return folder.path(); }

    // A w x h rectangle centred on (cx, cy), turned by degrees (clockwise on screen).
    static DirectX::XMFLOAT4X4 TurnedCorners(float cx, float cy, float w, float h, float degrees);

private:
    QTemporaryDir folder;
    bool ready = false;
};
