// Writes the fuzz targets' seed corpus with the system's own writers:
//   fuzz_seed_corpus <corpus folder>
// One sub-folder per target, a few inputs each. The output is committed under
// tests/fuzz/corpus; run it again when a record gains keys.

#include "FuzzSupport.h"
#include "SampleRecords.h"
#include "SingleInstanceChannel.h"

#include <HD3DProgram.h>
#include <HIPCFrameCodec.h>
#include <HProgramLoad.h>
#include <HResourceAdd.h>
#include <HShortcutKeyEvt.h>
#include <HSysConfigInfo.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallHeartbeatSetting.h>
#include <HWebsiteIPCHType.h>
#include <resources/HImageResourceFile.h>
#include <resources/HPlayingListResourceFile.h>
#include <resources/HTextResourceFile.h>
#include <resources/HWebsiteResourceFile.h>

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace Lumo;

namespace {

// The corpus folder, put before every path written here. main sets it before the first writer
// runs; left empty, the paths would start at the file system's root.
QString g_root;

// Replaces a file of the same name, so a second run refreshes the corpus in place. A failed open
// or a short write aborts, so no truncated seed passes unnoticed.
void Put(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(g_root + "/" + target);
    QFile file(g_root + "/" + target + "/" + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzSupport::Fail("seed corpus", file.fileName());
}

// A record as its own Save writes it.
void PutSaved(const QString &target, const QString &name, const HQObjectBase &record)
{
    // The folder is made before Save is called on a path inside it.
    const QString path = g_root + "/" + target + "/" + name;
    QDir().mkpath(g_root + "/" + target);
    if (!record.Save(path))
        FuzzSupport::Fail("seed corpus", path);
}

// Writes the bare JSON as UTF-8, which is how ReadMessage decodes its input; no frame goes around
// it, unlike the seeds for website_frames.
void PutMessage(const QString &target, const QString &name, const HQObjectBase &message)
{
    Put(target, name, message.Serialize().toUtf8());
}

void Records()
{
    HD3DProject project;
    CorelibTest::FillProject(project);
    PutSaved("record_json", "project.json", project);
    PutSaved("record_json", "empty-project.json", HD3DProject());
    HSysConfigInfo settings;
    settings.fadeTime = 1.5f;
    settings.frameRate = 60;
    PutSaved("record_json", "settings.json", settings);
}

void Resources()
{
    HImageResourceFile image;
    // Has to equal a name in the resource target's table, or the seed would get no further than
    // the base record.
    image.pluginType = "image";
    image.data.effectInt = 1;
    image.data.moveSpeed = 9;
    image.data.moveSpeedMultiple = 0.01f;
    image.data.files = QStringList{"/pictures/a.png", "/pictures/b.png"};
    PutSaved("resource_file", "image.lmpr", image);
    HTextResourceFile text;
    text.pluginType = "Text";
    PutSaved("resource_file", "text.lmpr", text);
    HWebsiteResourceFile website;
    PutSaved("resource_file", "website.lmpr", website);
    HPlayingListResourceFile playlist;
    playlist.pluginType = "composite resource";
    PutSaved("resource_file", "playlist.lmpr", playlist);
}

void Programs()
{
    HArea area;
    area.lmprFile = "/resource/image/a.lmpr";
    // Each row of four is one corner as x, y, 0, 1: (10,10), (110,10), (110,60), (10,60), a
    // rectangle 100 wide and 50 high.
    area.vertex = HXMFLOAT4X4(DirectX::XMFLOAT4X4(10, 10, 0, 1, 110, 10, 0, 1, 110, 60, 0, 1, 10, 60, 0, 1));
    area.areaAttribute = R"({"alpha":0.5})";
    HD3DProgram program;
    program.SetScale(0.5f);
    program.SetScreenshotFile("/plans/one.png");
    // One filled area and one left at its defaults, so the seed covers both in a single list.
    program.SetAreas({area, HArea()});
    PutSaved("program_file", "two-areas.lmp", program);
    PutSaved("program_file", "empty.lmp", HD3DProgram());
}

void Messages()
{
    PutMessage("engine_command", "resource-add.json", HResourceAdd("/r/a.lmpr", HQPoint(10, -20)));
    PutMessage("engine_command", "program-load.json", HProgramLoad("p-8", "Morning", "/p/8.lmp"));
    PutMessage("engine_command", "shortcut.json", HShortcutKeyEvt("Ctrl+S"));
    PutMessage("website_link", "texture-handle.json", HUpdateWebTextureHandle(true, 42));
    PutMessage("website_link", "heartbeat.json", HWebCallHeartbeatSetting(true, 1000));
    HWebsiteIPCHType site;
    site.name = "Weather";
    site.url = "https://example.org/weather";
    site.resolutionWidth = 1920;
    site.resolutionHeight = 1080;
    PutMessage("website_link", "website.json", site);
}

// The first byte is the read size the target cuts the stream into (0: one read).
void Frames()
{
    // Built by count and character, since the literal "\0" converted to a QByteArray would be
    // empty and the target would take the frame's first byte as the read size.
    const QByteArray oneRead(1, '\0');
    Put("website_frames", "two-frames-one-read.bin",
        oneRead + HIPCFrameCodec::Encode(HWebCallHeartbeatSetting(true, 10000)) + HIPCFrameCodec::Heartbeat()
            + HIPCFrameCodec::Encode(HUpdateWebTextureHandle(false, 1234)));
    HWebsiteIPCHType site;
    site.name = "Page";
    site.url = "https://example.org/";
    site.resolutionWidth = 1024;
    site.resolutionHeight = 768;
    site.width = 1026;
    site.height = 855;
    // The single byte 7 makes the target feed the frame seven bytes at a time, so the codec has to
    // carry the unfinished part over between reads.
    Put("website_frames", "resource-in-small-reads.bin", QByteArray(1, 7) + HIPCFrameCodec::Encode(site));
    // Ends in a brace that closes only "a", so the outer object is still open where the NUL
    // follows. It is 21 bytes long: with reads of 10, the third read starts at that last brace and
    // also takes in the NUL and the start of the next piece.
    const QByteArray braceEndedHead("{\"type\":1,\"a\":{\"b\":1}");
    Put("website_frames", "dropped-pieces.bin",
        QByteArray(1, 10) + braceEndedHead + '\0' + ",\"textureHandle\":3}" + '\0' + "{\"type\":42}" + '\0'
            + HIPCFrameCodec::Heartbeat() + HIPCFrameCodec::Heartbeat());
}

void SingleInstance()
{
    Put("single_instance", "empty.bin", SingleInstanceChannel::encode(QString()));
    Put("single_instance", "command-line.bin", SingleInstanceChannel::encode("open /projects/shop.lmpp"));
    // Two messages back to back in one stream, so the reader must stop at the end of the first and
    // still find the second, which holds a character outside ASCII.
    Put("single_instance", "two-messages.bin",
        SingleInstanceChannel::encode("first") + SingleInstanceChannel::encode(QStringLiteral(u"zweite \u20ac")));
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong call ends with 2 before anything is written; a seed that cannot be written aborts
    // instead.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Comes before any record is built, so the per-user folders already lie in a temporary one.
    // The working folder stays as it was, so a relative corpus path still means what the caller
    // typed.
    FuzzSupport::EnsureApplication();
    g_root = QString::fromLocal8Bit(argv[1]);
    Records();
    Resources();
    Programs();
    Messages();
    Frames();
    SingleInstance();
    return 0;
}
