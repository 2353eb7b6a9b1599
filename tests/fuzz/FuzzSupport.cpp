#include "FuzzSupport.h"

#include <HQObjectBase.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPair>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {

QTemporaryDir &Root()
{
    static QTemporaryDir root(QDir::tempPath() + "/lumo-fuzz-XXXXXX");
    return root;
}

using Members = QVector<QPair<QString, QJsonValue>>;

bool SameJson(const QJsonValue &a, const QJsonValue &b);

// An object's keys and values in key order. Qt orders keys that differ only
// after a NUL one way when they come as raw bytes and another when they come
// back as its own escapes, so the same keys may be written in another order.
Members InKeyOrder(const QJsonObject &object)
{
    Members members;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        members.append({it.key(), it.value()});
    std::stable_sort(members.begin(), members.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    return members;
}

bool SameMembers(const QJsonObject &a, const QJsonObject &b)
{
    const Members inA = InKeyOrder(a);
    const Members inB = InKeyOrder(b);
    return std::equal(inA.begin(), inA.end(), inB.begin(), inB.end(),
                      [](const auto &x, const auto &y) { return x.first == y.first && SameJson(x.second, y.second); });
}

bool SameItems(const QJsonArray &a, const QJsonArray &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameJson);
}

// Objects hold the same keys with the same values whatever their order,
// arrays the same items in order. Qt's JSON writer writes every number as a
// double, so numbers compare as doubles: an integer past 2^53 read from
// outside is written rounded, and that is all a file or message can carry of it.
bool SameJson(const QJsonValue &a, const QJsonValue &b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case QJsonValue::Object:
        return SameMembers(a.toObject(), b.toObject());
    case QJsonValue::Array:
        return SameItems(a.toArray(), b.toArray());
    case QJsonValue::Double:
        return a.toDouble() == b.toDouble();
    default:
        return a == b;
    }
}

// What the format holds of a record: its written text read back.
QJsonObject Written(const Lumo::HQObjectBase &record)
{
    const QString text = record.Serialize();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        Fail("the written text does not read back as an object", text);
    return document.object();
}

bool SameWhenWritten(const Lumo::HQObjectBase &a, const Lumo::HQObjectBase &b)
{
    return SameMembers(Written(a), Written(b));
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
