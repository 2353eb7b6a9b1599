#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWeakPointer>

#include <mutex>

namespace Lumo {

// Docmod's store of page pictures: its output folders below the configuration
// folder, pictures saved under names made from their content, a table of
// shared page paths, and the merging of a document's pages into the shape an
// area needs. One per process.
class HWpsPageStore
{
public:
    using SharedPath = QSharedPointer<QString>;

    // Made on first use: empties the top of the generated-pages folder (files
    // only: the converter's per-document folders below it stay) and enters every
    // file of the temporary folder in the path table.
    static HWpsPageStore &Instance();

    // 0 "/outputpath/Wps/", 1 "/outputpath/Wps/temp/", 2 "/outputpath/Wps/Generate/"
    // below the configuration folder; made when missing.
    static QString GetOutputPath(int kind);

    // The picture as "<MD5 of its pixel bytes>.png" in folder 0 (or the given
    // folder), written only when no such file exists yet.
    SharedPath SaveImage(const QImage &picture);
    SharedPath SaveImageTo(const QImage &picture, const QString &folder);
    // The shared string of a path while anyone holds it, else a new one; null
    // for an empty path.
    SharedPath RegisterPath(const QString &path);
    // Copies the file into folder 1 (replacing a file of that name) and enters
    // the copy in the path table; returns the copy's path.
    QString CopyToTemp(const QString &source);
    // Takes the path out of the table; returns it.
    QString ReleasePath(const QString &path);
    // The table's copy of the path, entered first when missing.
    QString GetPath(const QString &path);

    // Merges the folder's pages (mode as MergePages) and returns what the folder
    // then holds, registered.
    QList<SharedPath> LoadFolderPages(const QString &folder, int width, int height, int mode);
    // Merges the generated pages; on success the pages whose paths start with
    // prefix, registered; else none and the reason in error.
    QList<SharedPath> LoadGeneratedPages(const QString &prefix, int width, int height, QString &error, int mode);

    // Mode 1 scales each page to width x height in its own file; mode 2 stacks
    // the pages and scales the stack to width x height; mode 3 fits the stack
    // into width x height, centred at the top, on transparent. Modes 2 and 3
    // write the result under the first page's name and only then delete the
    // other pages. Unreadable pages are skipped; with none readable, or a stack
    // beyond HImageParse::GetQtImageMaxSize (error says which side), nothing
    // changes and the result is false. Other modes do nothing and succeed.
    static bool MergePages(const QStringList &pages, int width, int height, int mode, QString &error);

    // The page files of a folder: files only, no links, by name without regard to case.
    static QStringList PagesOf(const QString &folder);

private:
    HWpsPageStore();
    // Under the lock.
    void PurgeLive();
    SharedPath LiveOrNew(const QString &path);

    std::mutex mutex;
    QHash<QString, SharedPath> table;
    QList<QWeakPointer<QString>> live;
};

} // namespace Lumo
