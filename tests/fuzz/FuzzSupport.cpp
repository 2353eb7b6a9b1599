#include "FuzzSupport.h"

#include <HQObjectBase.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {

QTemporaryDir &Root()
{
    static QTemporaryDir root(QDir::tempPath() + "/lumo-fuzz-XXXXXX");
    return root;
}

// The two records as the format holds them: their written text. Qt's JSON
// writer writes every number as a double, so an integer past 2^53 read from
// outside is written rounded; that is all a file or message can carry of it,
// and a record equal in its text lost nothing the format could hold.
bool SameWhenWritten(const Lumo::HQObjectBase &a, const Lumo::HQObjectBase &b)
{
    return a.Serialize() == b.Serialize();
}

} // namespace

void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    const QByteArray path = Root().path().toUtf8();
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CACHE_HOME", path + "/cache");
    qputenv("XDG_RUNTIME_DIR", path + "/runtime");
    QDir().mkpath(Root().path() + "/runtime");
    QFile::setPermissions(Root().path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumo-fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
    QApplication::setOrganizationName("LumoFuzz");
    QApplication::setApplicationName("LumarisFuzz");
}

QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

QString TempPath(const QString &name)
{
    return Root().filePath(name);
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = TempPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the input file", path);
    return path;
}

void ExpectSavedAndReloadedEqual(const Lumo::HQObjectBase &loaded, Lumo::HQObjectBase &reloaded, const char *what)
{
    const QString path = TempPath(QStringLiteral("saved.json"));
    if (!loaded.Save(path))
        Fail(what, QStringLiteral("saving what was loaded failed"));
    if (!reloaded.Load(path))
        Fail(what, QStringLiteral("loading what was saved failed"));
    if (!SameWhenWritten(reloaded, loaded))
        Fail(what, QStringLiteral("loaded:\n%1\nreloaded:\n%2").arg(loaded.Serialize(), reloaded.Serialize()));
}

void ExpectReadAgainEqual(const Lumo::HQObjectBase &read, Lumo::HQObjectBase &reread, const char *what)
{
    const QString text = read.Serialize();
    if (!reread.FromJson(text))
        Fail(what, QStringLiteral("reading the written text failed:\n%1").arg(text));
    if (!SameWhenWritten(reread, read))
        Fail(what, QStringLiteral("read:\n%1\nread again:\n%2").arg(text, reread.Serialize()));
}

void Fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace FuzzSupport
