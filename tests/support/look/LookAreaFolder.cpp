/*
 * Fills a temporary folder with the shader effect, the plug-in, two generated pictures and their
 * resource files, and computes the corners of turned areas. The copies, pictures and files are
 * chained, so the first failure skips the rest and leaves the flag behind Ready false.
 */
#include "LookAreaFolder.h"

#include "LookPicture.h"
#include "LookSession.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>

LookAreaFolder::LookAreaFolder(const QString &fixturePlugin, const QByteArray &lmpr, bool makeCurrent)
{
    const QString work = folder.path();
    QDir().mkpath(work + "/Effects");
    QDir().mkpath(work + "/plugins");
    ready = folder.isValid()
        && QFile::copy(LookSession::AppDir() + "/Effects/default.fx", work + "/Effects/default.fx")
        && QFile::copy(fixturePlugin, work + "/plugins/libEngineFixtureImage.so")
        && LabelledPicture(QColor(200, 40, 40), QColor(240, 180, 40), "1").save(work + "/one.png")
        && LabelledPicture(QColor(30, 60, 200), QColor(40, 200, 160), "2").save(work + "/two.png");
    for (const char *name : {"one", "two"}) {
        QFile file(work + "/" + name + ".lmpr");
        ready = ready && file.open(QIODevice::WriteOnly) && file.write(lmpr) > 0;
    }
    // Comes last, so a folder that could not be filled never becomes the current one.
    ready = ready && (!makeCurrent || QDir::setCurrent(work));
    if (!ready)
        std::printf("could not prepare the work folder\n");
}

DirectX::XMFLOAT4X4 LookAreaFolder::TurnedCorners(float cx, float cy, float w, float h, float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Top-left, top-right, bottom-right, bottom-left, with y pointing down. For a 200 x 100 box
    // turned by 90 degrees, the first offset (-100, -50) becomes (50, -100) from the centre.
    const float offsets[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    DirectX::XMFLOAT4X4 corners;
    for (int i = 0; i < 4; ++i) {
        corners.m[i][0] = cx + offsets[i][0] * c - offsets[i][1] * s;
        corners.m[i][1] = cy + offsets[i][0] * s + offsets[i][1] * c;
        corners.m[i][2] = 0.0f;
        corners.m[i][3] = 1.0f;
    }
    return corners;
}
