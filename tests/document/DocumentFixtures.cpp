/*
 * Supplies the document tests with files, ready-made records and a catcher for opened URLs. Record
 * only fills a record in memory and names its .lmpr path; saving is left to the caller.
 */
#include "DocumentFixtures.h"

#include "TestEnvironment.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QUuid>

namespace DocumentFixtures {

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

Lumo::HWpsResourceFile Record(int subType, const QString &source)
{
    Lumo::HWpsResourceFile record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.fileDes = TestEnvironment::TempRoot() + "/" + record.id + ".lmpr";
    record.data.SetPluginSubType(subType);
    record.data.file = source;
    record.data.url = '"' + source + '"';
    const QString thumbnail = TestEnvironment::TempRoot() + "/thumb.png";
    QImage(40, 30, QImage::Format_RGB32).save(thumbnail);
    record.data.thumbnail = thumbnail;
    record.data.resolutionWidth = 400;
    record.data.resolutionHeight = 300;
    return record;
}

UrlCatcher::UrlCatcher()
{
    // While this is set, QDesktopServices::openUrl calls Open by name for file URLs, so Open must
    // stay a slot.
    QDesktopServices::setUrlHandler("file", this, "Open");
}

UrlCatcher::~UrlCatcher()
{
    // Without this Qt would keep a handler pointing to a destroyed object.
    QDesktopServices::unsetUrlHandler("file");
}

void UrlCatcher::Open(const QUrl &url)
{
    opened << url;
}

} // namespace DocumentFixtures
