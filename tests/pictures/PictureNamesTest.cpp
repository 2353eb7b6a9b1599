/*
 * Scans the sources for picture names and checks that each one has a picture behind it. Names that
 * begin with a colon are looked up in the set of paths read from the .qrc files; the others must
 * exist as files below the folder in LUMO_APP_DIR, except in the optional folder. Misses are
 * gathered and reported together at the end, those from the scan with the source file that names
 * them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QString kSourceDir = QStringLiteral(LUMO_SOURCE_DIR);

// Folders whose code, forms and style sheets name pictures.
const char *const kCodeFolders[] = {"app",      "browserhost", "common", "corelib", "engine",
                                    "mediadeck", "platform",   "plugins", "resources/assets", "zonekit"};

// Names put together from a number, which a scan of literals cannot see.
const char *const kNumberedNames[] = {"images/playing0.png", "images/playing1.png", "images/volume0.png",
                                      "images/volume100.png"};

// The canvas falls back to the system's cursor shapes where these are missing.
const char *const kOptionalFolder = "images/Cursor/";

struct PictureName {
    QString name;
    QString where;
};

// Qt resource paths of every .qrc file in the sources: prefix plus alias or file name.
QSet<QString> ResourcePaths()
{
    QSet<QString> paths;
    QDirIterator files(kSourceDir, {QStringLiteral("*.qrc")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Has no closing slash, so it leaves out any top-level folder whose name begins with
        // build, such as build-debug.
        if (file.startsWith(kSourceDir + "/build"))
            continue;
        QFile qrc(file);
        if (!qrc.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&qrc);
        QString prefix;
        while (!xml.atEnd()) {
            // False also at a closing tag, not just at the end of the document, so the loop goes
            // on until atEnd.
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("qresource")) {
                // Stays in force for the file elements that follow, until the next qresource
                // replaces it.
                prefix = xml.attributes().value("prefix").toString();
            } else if (xml.name() == QLatin1String("file")) {
                const QString alias = xml.attributes().value("alias").toString();
                const QString name = xml.readElementText();
                // An alias takes the place of the file name. Cleaning removes doubled slashes:
                // prefix "icons/" with "a.png" becomes "/icons/a.png".
                paths.insert(QDir::cleanPath("/" + prefix + "/" + (alias.isEmpty() ? name : alias)));
            }
        }
    }
    return paths;
}

// Every literal picture name in the code folders, as "images/..." (application
// folder) or ":/..." (Qt resource).
std::vector<PictureName> NamedPictures()
{
    // Group 1 is the path without its ending and group 2 the ending: url(:/icons/a.png) gives
    // ":/icons/a" and "png". A percent sign stops the match, so names with a placeholder such as
    // %1 are not collected.
    static const QRegularExpression literal(
        QStringLiteral(R"re((?:"|url\()(:/[^"%)\s]+|(?:\./|/)?images/[^"%)\s]+)\.(png|svg|gif|jpg|bmp)(?="|\)))re"));
    std::vector<PictureName> names;
    for (const char *folder : kCodeFolders) {
        QDirIterator files(kSourceDir + "/" + folder,
                           {"*.cpp", "*.h", "*.ui", "*.css", "*.qss"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = literal.globalMatch(text);
            while (matches.hasNext()) {
                const auto match = matches.next();
                const QString where = QDir(kSourceDir).relativeFilePath(file.fileName());
                names.push_back({match.captured(1) + "." + match.captured(2), where});
            }
        }
    }
    return names;
}

QString AppFolderName(const QString &name)
{
    // Strips leading dots and slashes one at a time, so "./images/a.png" and "/images/a.png" both
    // become "images/a.png".
    QString relative = name;
    while (relative.startsWith('.') || relative.startsWith('/'))
        relative.remove(0, 1);
    return relative;
}

} // namespace

TEST(PictureNames, EveryPictureTheCodeNamesIsShipped)
{
    const QString appDir = qEnvironmentVariable("LUMO_APP_DIR");
    ASSERT_FALSE(appDir.isEmpty());
    const QSet<QString> resources = ResourcePaths();
    const std::vector<PictureName> named = NamedPictures();
    // Without this floor, a scan that found nothing would leave no misses and pass.
    ASSERT_GT(named.size(), 50u) << "the scan finds the pictures the cards and rows name";

    QStringList missing;
    for (const PictureName &picture : named) {
        if (picture.name.startsWith(':')) {
            // Drops the colon, since ResourcePaths stores ":/icons/a.png" as "/icons/a.png".
            if (!resources.contains(picture.name.mid(1)))
                missing << picture.name + " (" + picture.where + ")";
            continue;
        }
        const QString relative = AppFolderName(picture.name);
        if (!relative.startsWith(kOptionalFolder) && !QFileInfo::exists(appDir + "/" + relative))
            missing << picture.name + " (" + picture.where + ")";
    }
    for (const char *name : kNumberedNames) {
        if (!QFileInfo::exists(appDir + "/" + name))
            missing << name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}
