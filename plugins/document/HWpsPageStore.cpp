/*
 * Keeps document page pictures in three output folders and hands out their paths, with one mutex
 * guarding two collections. The live list holds weak pointers, so callers asking for the same path
 * share one string while somebody holds it; the table holds strong ones until ReleasePath takes
 * them out. Folders of converted pages pass through MergePages, which rewrites or deletes files,
 * so the loading methods list the folder again before they register paths.
 */
#include "HWpsPageStore.h"

#include "HLogger.h"

#include <HImageParse.h>
#include <HTools.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

namespace Lumo {

namespace {

// Indexed by the kind given to GetOutputPath: 0 for saved pictures, 1 for temporary copies, 2 for
// generated pages.
const char *const kFolders[] = {"/outputpath/Wps/", "/outputpath/Wps/temp/", "/outputpath/Wps/Generate/"};

QString HashName(const QImage &picture)
{
    // Equal pixel bytes give an equal name, so the same picture saved twice lands in one file.
    const QByteArray pixels(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes()));
    return QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Md5).toHex()) + ".png";
}

QImage Transparent(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

// The readable pages and the size of their stack; false when a page more would
// make a stack that cannot be built, and the pages from it on are left out.
struct Stack {
    QList<QImage> pages;
    int width = 0;
    int height = 0;
};

Stack ReadStack(const QStringList &paths)
{
    Stack stack;
    for (const QString &path : paths) {
        const QImage page(path);
        if (page.isNull())
            continue; // an unreadable page is skipped, the others are kept
        // The stack is as wide as its widest page and as high as all pages together: 800 x 1000
        // and 600 x 500 give 800 x 1500.
        const int width = std::max(stack.width, page.width());
        const qint64 height = qint64(stack.height) + page.height();
        // The height is summed in 64 bits so that it can be compared with INT_MAX before it is
        // narrowed. The probe image of one row is null when Qt cannot make a row that wide.
        if (height > INT_MAX || QImage(width, 1, QImage::Format_ARGB32).isNull())
            break;
        stack.width = width;
        stack.height = int(height);
        stack.pages << page;
    }
    return stack;
}

// Mode 3: the stack fitted into width x height, its aspect kept.
QSize Fitted(const QSize &stack, int width, int height)
{
    // Compared as products: integer ratios send a stack smaller than the target
    // in both directions to the wrong side.
    if (qint64(stack.height()) * width > qint64(stack.width()) * height)
        return QSize(int(qint64(stack.width()) * height / stack.height()), height);
    // For a target of 500 x 600, a 1000 x 3000 stack compares 1,500,000 with 600,000 and fills the
    // height, its width becoming 1000 * 600 / 3000 = 200. A 1000 x 500 stack compares 250,000 with
    // 600,000 and fills the width, its height becoming 250.
    return QSize(width, int(qint64(stack.height()) * width / stack.width()));
}

// Writes the picture under path through a temporary file, so that the page is
// replaced whole or not at all.
bool WriteOver(const QImage &picture, const QString &path)
{
    const QFileInfo info(path);
    // The temporary file lies beside the page, so the rename stays within one file system. Its
    // suffix names no picture format, which is why save is given the page's own suffix.
    const QString partial = info.path() + "/." + info.fileName() + ".part";
    if (!picture.save(partial, info.suffix().toLatin1().constData())
        || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

HWpsPageStore &HWpsPageStore::Instance()
{
    // Built at the first call, so the constructor's clean-up runs then and not at program start.
    static HWpsPageStore store;
    return store;
}

HWpsPageStore::HWpsPageStore()
{
    // Generated pages are not kept between runs. Hidden files are listed too, because a run that
    // ended before WriteOver's rename leaves its dot file here.
    for (const QFileInfo &file : QDir(GetOutputPath(2)).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(file.absoluteFilePath());
    // Temporary copies do stay, and are entered again under their absolute paths.
    for (const QFileInfo &file : QDir(GetOutputPath(1)).entryInfoList(QDir::Files))
        table.insert(file.absoluteFilePath(), SharedPath::create(file.absoluteFilePath()));
}

QString HWpsPageStore::GetOutputPath(int kind)
{
    // A kind out of range is clamped: -1 gives folder 0, 5 gives folder 2. The result ends with a
    // slash, so callers append a file name directly.
    const QString folder = HTools::AppConfigLocation() + kFolders[qBound(0, kind, 2)];
    QDir().mkpath(folder);
    return folder;
}

HWpsPageStore::SharedPath HWpsPageStore::SaveImage(const QImage &picture)
{
    return SaveImageTo(picture, GetOutputPath(0));
}

HWpsPageStore::SharedPath HWpsPageStore::SaveImageTo(const QImage &picture, const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(HashName(picture));
    // Held over both the check and the write, so two threads saving the same picture do not write
    // one file at once.
    std::lock_guard<std::mutex> guard(mutex);
    PurgeLive();
    if (!QFile::exists(path))
        picture.save(path, "PNG", 100);
    return LiveOrNew(path);
}

HWpsPageStore::SharedPath HWpsPageStore::RegisterPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    std::lock_guard<std::mutex> guard(mutex);
    PurgeLive();
    return LiveOrNew(path);
}

// Drops the entries whose last holder is gone. The caller must hold the mutex, here and in
// LiveOrNew.
void HWpsPageStore::PurgeLive()
{
    live.erase(std::remove_if(live.begin(), live.end(), [](const QWeakPointer<QString> &p) { return p.isNull(); }),
               live.end());
}

HWpsPageStore::SharedPath HWpsPageStore::LiveOrNew(const QString &path)
{
    for (const QWeakPointer<QString> &weak : live) {
        // The strong pointer is taken before the comparison, so the string cannot be freed between
        // the test and the return.
        SharedPath held = weak.toStrongRef();
        if (held && *held == path)
            return held;
    }
    SharedPath made = SharedPath::create(path);
    live << made;
    return made;
}

QString HWpsPageStore::CopyToTemp(const QString &source)
{
    if (source.isEmpty())
        return source;
    const QString target = GetOutputPath(1) + QFileInfo(source).fileName();
    // With the source gone, an earlier copy stays on disk and its path is still returned.
    if (!QFile::exists(source))
        return target;
    // QFile::copy does not overwrite, so the older copy has to go first.
    QFile::remove(target);
    // A copy that failed is not entered: the caller finds no file at the path,
    // as for a source that is gone.
    if (!QFile::copy(source, target)) {
        HLogger::Instance()->log(HLogLevel::Error, "Could not copy {} to {}", source.toStdString(),
                                 target.toStdString());
        return target;
    }
    std::lock_guard<std::mutex> guard(mutex);
    if (!table.contains(target))
        table.insert(target, SharedPath::create(target));
    return *table.value(target);
}

QString HWpsPageStore::ReleasePath(const QString &path)
{
    std::lock_guard<std::mutex> guard(mutex);
    // Empties the shared string as its entry leaves the table; the file itself stays on disk. An
    // unknown path gives a null pointer and is just returned.
    if (SharedPath held = table.take(path))
        held->clear();
    return path;
}

QString HWpsPageStore::GetPath(const QString &path)
{
    std::lock_guard<std::mutex> guard(mutex);
    // An unknown path is entered without a look at whether its file exists.
    if (!table.contains(path))
        table.insert(path, SharedPath::create(path));
    return *table.value(path);
}

QStringList HWpsPageStore::PagesOf(const QString &folder)
{
    QStringList pages;
    // Names are sorted as text, so "10.png" comes before "2.png": page order depends on numbers
    // padded to equal length.
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        pages << file.absoluteFilePath();
    return pages;
}

QList<HWpsPageStore::SharedPath> HWpsPageStore::LoadFolderPages(const QString &folder, int width, int height,
                                                                int mode)
{
    QDir().mkpath(folder);
    QString ignored;
    // The error text is dropped here: after a failed merge the pages are listed as they stand.
    MergePages(PagesOf(folder), width, height, mode, ignored);
    const QString prefix = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    QList<SharedPath> result;
    for (const QString &path : PagesOf(folder)) {
        qDebug() << "filePath: " << path;
        if (path.startsWith(prefix))
            result << RegisterPath(path);
    }
    return result;
}

QList<HWpsPageStore::SharedPath> HWpsPageStore::LoadGeneratedPages(const QString &prefix, int width, int height,
                                                                   QString &error, int mode)
{
    // The merge takes the whole generated folder; the prefix only selects from what is left
    // afterwards. On failure the list is empty and error holds the reason.
    if (!MergePages(PagesOf(GetOutputPath(2)), width, height, mode, error))
        return {};
    QList<SharedPath> result;
    for (const QString &path : PagesOf(GetOutputPath(2))) {
        if (path.startsWith(prefix))
            result << RegisterPath(path);
    }
    return result;
}

bool HWpsPageStore::MergePages(const QStringList &pages, int width, int height, int mode, QString &error)
{
    // Mode 1 resizes each page in its own file, modes 2 and 3 join the pages into one picture.
    // Another mode leaves the files alone and counts as success.
    if (mode < 1 || mode > 3)
        return true;
    if (mode == 1) {
        for (int i = 0; i < pages.size(); ++i) {
            const QImage page(pages[i]);
            if (!page.isNull())
                page.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(pages[i]);
        }
        return true;
    }
    const Stack stack = ReadStack(pages);
    // Past this check the stack and the target measure at least 1 each way, so Fitted does not
    // divide by zero and pages has a first entry.
    if (stack.pages.isEmpty() || width < 1 || height < 1) {
        error = QCoreApplication::translate("QObject", "No page of the document can be read.");
        return false;
    }
    const QSize limit = HImageParse::GetQtImageMaxSize();
    // Both limits are checked before the full stack is allocated.
    if (stack.height > limit.height()) {
        error = QCoreApplication::translate("QObject", "The current file height %1 exceeds the maximum height %2.")
                    .arg(stack.height)
                    .arg(limit.height());
        return false;
    }
    if (stack.width > limit.width()) {
        error = QCoreApplication::translate("QObject", "The current file width %1 exceeds the maximum width %2.")
                    .arg(stack.width)
                    .arg(limit.width());
        return false;
    }
    QImage stacked = Transparent(QSize(stack.width, stack.height));
    int y = 0;
    for (const QImage &page : stack.pages) {
        // Each page starts at the left edge right below the one before; beside a narrower page the
        // stack stays transparent.
        HImageParse::ImageRangeDraw(stacked, page, QPoint(0, y), page.rect(), false);
        y += page.height();
    }
    QImage result;
    if (mode == 2) {
        result = Transparent(QSize(width, height));
        HImageParse::ImageScale(result, stacked);
    } else {
        QImage scaled = Transparent(Fitted(stacked.size(), width, height));
        HImageParse::ImageScale(scaled, stacked);
        result = Transparent(QSize(width, height));
        // Centred across and aligned to the top: a picture 200 wide in a target of 500 starts at
        // 250 - 100 = 150.
        HImageParse::ImageRangeDraw(result, scaled, QPoint(width / 2 - scaled.width() / 2, 0), scaled.rect(), false);
    }
    // The merged picture replaces the first page whole before any page is deleted.
    if (!WriteOver(result, pages.first())) {
        error = QCoreApplication::translate("QObject", "The merged page cannot be written to %1.").arg(pages.first());
        return false;
    }
    // Starts at 1 because entry 0 now holds the merged picture.
    for (int i = 1; i < pages.size(); ++i)
        QFile::remove(pages[i]);
    return true;
}

} // namespace Lumo
