/*
 * Gives the website tests a private working folder with a fake browser host and reads back what
 * that host did. Tests and host share no memory: commands go out through script files under
 * `Browserhost`, and starts and messages come back as tab-separated lines that are parsed anew on
 * each call. Because the constructor changes the process's current folder, two of these objects
 * should not overlap in time unless they end in reverse order.
 */
#include "WebsiteFixtures.h"

#include "HWebsiteFiles.h"
#include "TestEnvironment.h"
#include "resources/HWebsiteResourceFile.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

namespace {

// A file that does not exist yet gives an empty list, so a test can ask for starts or messages
// before any host has run.
QStringList Lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

FakeHostFolder::FakeHostFolder(bool withHost)
    : m_previous(QDir::currentPath())
{
    QDir folder(m_folder.path());
    // `QFile::copy` does not create folders, so both must exist before the copies.
    folder.mkpath("Browserhost");
    folder.mkpath("Effects");
    QFile::copy(TestEnvironment::AppDir() + "/Effects/default.fx", folder.filePath("Effects/default.fx"));
    if (withHost)
        QFile::copy(LUMO_FAKE_BROWSERHOST, folder.filePath("Browserhost/Browserhost"));
    QDir::setCurrent(m_folder.path());
}

FakeHostFolder::~FakeHostFolder()
{
    // Done before `m_folder` is destroyed, so that the process is not left standing in a deleted
    // folder.
    QDir::setCurrent(m_previous);
    // The kind's folders belong to the whole test process: what this test saved
    // there must not reach the next test.
    for (const QString &path : {Lumo::HWebsiteFiles::ResourceDir(), Lumo::HWebsiteFiles::ThumbnailDir()}) {
        QDir folder(path);
        for (const QString &name : folder.entryList(QDir::Files))
            folder.remove(name);
    }
}

void FakeHostFolder::WriteScript(const QStringList &commands)
{
    // Opening for writing truncates, so a second script replaces the first.
    QFile file(m_folder.filePath("Browserhost/script.txt"));
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    file.write(commands.join('\n').toUtf8() + '\n');
}

void FakeHostFolder::WriteScriptForStart(int start, const QStringList &commands)
{
    QFile file(m_folder.filePath(QStringLiteral("Browserhost/script-%1.txt").arg(start)));
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    file.write(commands.join('\n').toUtf8() + '\n');
}

QList<FakeHostFolder::Start> FakeHostFolder::Starts() const
{
    QList<Start> starts;
    for (const QString &line : Lines(m_folder.filePath("Browserhost/starts.txt"))) {
        QStringList fields = line.split('\t');
        Start start;
        start.pid = fields.takeFirst().toLongLong();
        // With the id and token taken from the two ends, "41, a, b, t" leaves a and b as
        // arguments. Empty arguments keep their places.
        start.token = fields.takeLast();
        start.arguments = fields;
        starts.append(start);
    }
    return starts;
}

QList<FakeHostFolder::Message> FakeHostFolder::Received() const
{
    QList<Message> messages;
    for (const QString &line : Lines(m_folder.filePath("Browserhost/received.txt"))) {
        const QStringList fields = line.split('\t');
        // Joining the rest with tabs restores a message text that itself contained tabs.
        messages.append({fields.value(0).toLongLong(), fields.value(1).toInt(), fields.mid(2).join('\t')});
    }
    return messages;
}

QList<int> FakeHostFolder::ReceivedTypes() const
{
    QList<int> types;
    for (const Message &message : Received()) {
        // Since type 5 is dropped here, `CountReceived(5)` gives 0 even when such messages came.
        if (message.type != 5)
            types.append(message.type);
    }
    return types;
}

int FakeHostFolder::CountReceived(int type) const
{
    return ReceivedTypes().count(type);
}

bool Eventually(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

Lumo::HWebsiteResourceFile SavedResource(const QString &url, int width, int height)
{
    Lumo::HWebsiteResourceFile resource;
    resource.name = "Lobby page";
    resource.data.webSiteUrlStr = url;
    resource.data.resolutionWidth = width;
    resource.data.resolutionHeight = height;
    // Paths are derived from the id, so this must come before the save that stores them.
    Lumo::HWebsiteFiles::DeriveImagePaths(resource);
    resource.fileDes = Lumo::HWebsiteFiles::LmprPath(resource.id);
    QDir().mkpath(Lumo::HWebsiteFiles::ThumbnailDir());
    resource.Save(resource.fileDes);
    return resource;
}
