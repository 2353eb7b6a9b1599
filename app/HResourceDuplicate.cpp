/*
 * Turns a loaded resource record into a duplicate under a new id. A table maps record types to the
 * path fields that need copying; Duplicate walks the matching row and gathers the new paths in
 * local variables. Only when the required steps have succeeded does it write them into the record
 * and save it. Path rewriting swaps the old id for the new one, so a file not named after the id
 * resolves to itself and stays shared.
 */
#include "HResourceDuplicate.h"

#include "HDocumentPageFiles.h"
#include "HStringHelper.h"

#include "resources/HAnalogClockResourceFile.h"
#include "resources/HCountResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"
#include "resources/HImageResourceFile.h"
#include "resources/HTextResourceFile.h"
#include "resources/HVideoResourceFile.h"
#include "resources/HWeatherResourceFile.h"
#include "resources/HWpsResourceFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Lumo {

namespace {

// The parts of the detail data a step can copy: Pages stands for the list in detail.files, the
// others for single paths.
enum class Field { Thumbnail, Url, File, Pages };

// When a required step yields nothing, the whole duplicate is abandoned.
struct Step
{
    Field field;
    bool required;
};

// One table row: the pluginType strings it covers, a check of the record's real class, and the
// copy steps in order.
struct Kind
{
    QStringList types;
    bool (*isKind)(IHResourceFile *);
    QList<Step> steps; // the record file comes last, always
};

template<typename Record>
bool Is(IHResourceFile *record)
{
    // Catches a record whose pluginType string does not fit its class; the cast needs Q_OBJECT in
    // Record.
    return qobject_cast<Record *>(record) != nullptr;
}

// Url and File have no step here, so the duplicate keeps pointing at the source's media.
const QList<Step> ThumbnailOnly = {{Field::Thumbnail, true}};
const QList<Step> WithGeneratedImage = {{Field::Thumbnail, true}, {Field::Url, false}, {Field::File, false}};

const QList<Kind> &Kinds()
{
    // Types are matched case-sensitively, so "Text" and "WPS" need exactly this spelling. A type
    // without a row is not duplicated.
    static const QList<Kind> kinds = {
        {{"video"}, &Is<HVideoResourceFile>, ThumbnailOnly},
        {{"image"}, &Is<HImageResourceFile>, ThumbnailOnly},
        {{"weather"}, &Is<HWeatherResourceFile>, ThumbnailOnly},
        {{"count", "countdown"}, &Is<HCountResourceFile>, WithGeneratedImage},
        {{"analog clock"}, &Is<HAnalogClockResourceFile>, WithGeneratedImage},
        {{"digital clock"}, &Is<HDigitalClockResourceFile>, WithGeneratedImage},
        {{"Text"}, &Is<HTextResourceFile>, {{Field::Thumbnail, true}, {Field::Url, true}, {Field::File, true}}},
        {{"WPS"}, &Is<HWpsResourceFile>, {{Field::Thumbnail, true}, {Field::File, true}, {Field::Pages, true}}},
    };
    return kinds;
}

// Values of a video's pluginSubType that Duplicate refuses.
constexpr int NetworkStream = 1;
constexpr int CaptureDevice = 3;

// Both name one existing file, whatever their spelling.
bool SameFile(const QString &first, const QString &second)
{
    // The canonical path of a missing file is empty; without the empty test two missing files
    // would count as the same one.
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

// Copies the file over the target only once the copy is complete: a failed
// copy leaves the target as it was.
bool ReplaceWithCopy(const QString &source, const QString &target)
{
    QFile input(source);
    // QSaveFile writes to a temporary file and puts it in the target's place on commit.
    QSaveFile output(target);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return false;
    // 65536 bytes at a time, so a large file is not held in memory whole.
    constexpr qint64 ChunkSize = 1 << 16;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(ChunkSize);
        // An empty chunk before the end of the input means a read error.
        if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
            // After cancelWriting, commit returns false, so the one return below reports this
            // failure too.
            output.cancelWriting();
            break;
        }
    }
    return output.commit();
}

} // namespace

HResourceDuplicate::HResourceDuplicate(QObject *parent)
    : QObject(parent)
{
}

HResourceDuplicate::~HResourceDuplicate() = default;

void HResourceDuplicate::Duplicate(const QSharedPointer<IHResourceFile> &record)
{
    if (!record)
        return;
    const QString newId = HStringHelper::CreateUUidString();
    const auto kind = std::find_if(Kinds().begin(), Kinds().end(),
                                   [&record](const Kind &row) { return row.types.contains(record->pluginType); });
    if (kind == Kinds().end() || !kind->isKind(record.data()))
        return;
    // A reference into the record itself: assigning to it before the steps are done would leave a
    // half-changed record on an early return.
    IHResourceFileDetailData &detail = *record->Data();
    if (record->pluginType == "video") {
        const int subType = detail.property("pluginSubType").toInt();
        if (subType == NetworkStream || subType == CaptureDevice)
            return;
    }
    const QString oldId = record->id;
    // The duplicate must never be written over its source's own record file.
    const QString recordPath = MakeDuplicatePath(record->fileDes, oldId, newId, false);
    // A record path without the old id comes back unchanged and is caught by the second test; the
    // third catches another spelling of it. No file is copied for this path, as Save writes it.
    if (recordPath.isEmpty() || recordPath == record->fileDes || SameFile(recordPath, record->fileDes))
        return;
    // Starting from the present values lets fields without a step keep the source's paths.
    QString thumbnail = detail.thumbnail, url = detail.url, file = detail.file;
    QStringList pages = detail.files;
    for (const Step &step : kind->steps) {
        bool empty = false;
        switch (step.field) {
        case Field::Thumbnail:
            // The assignment keeps the new path and tests it in one go; the other cases do the
            // same.
            empty = (thumbnail = MakeDuplicatePath(detail.thumbnail, oldId, newId, true)).isEmpty();
            break;
        case Field::Url:
            empty = (url = MakeDuplicatePath(detail.url, oldId, newId, true)).isEmpty();
            break;
        case Field::File:
            empty = (file = MakeDuplicatePath(detail.file, oldId, newId, true)).isEmpty();
            break;
        case Field::Pages:
            empty = (pages = CopyDocumentPages(detail.files, oldId, newId)).isEmpty();
            break;
        }
        // An optional field that could not be copied goes on as an empty value, so the duplicate
        // does not refer to the source's file.
        if (empty && step.required)
            return;
    }
    detail.thumbnail = thumbnail;
    detail.url = url;
    detail.file = file;
    detail.files = pages;
    // Set before Save, so that the duplicate is written to its own file.
    record->fileDes = recordPath;
    record->id = newId;
    record->name = MakeDuplicateName(record->name);
    record->Save(record->fileDes);
}

// With old id "a1" and new id "b2", "/res/a1/a1.png" becomes "/res/b2/b2.png", while
// "/media/cat.png" stays as it is.
QString HResourceDuplicate::MakeDuplicatePath(const QString &path, const QString &oldId, const QString &newId,
                                              bool copy)
{
    QString source = path;
    // Quotes would otherwise count as part of the folder and file names.
    source.remove('"');
    const QFileInfo info(source);
    QDir folder = info.dir();
    if (folder.dirName().compare(oldId, Qt::CaseInsensitive) == 0) {
        QDir parent = folder;
        parent.cdUp();
        // mkdir fails on a folder that exists, so existence is tested first; several files of one
        // record share the new folder.
        if (!parent.exists(newId) && !parent.mkdir(newId)) {
            qWarning() << "Failed to create directory:" << newId;
            return QString();
        }
        folder = QDir(parent.filePath(newId));
    }
    const QString fileName = info.baseName().compare(oldId, Qt::CaseInsensitive) == 0
                                 ? newId + "." + info.suffix()
                                 : info.fileName();
    QString target = QString("%1/%2").arg(folder.path(), fileName);
    target.remove('"');
    // An unchanged path is a shared file: it is returned without checking that it exists.
    if (!copy || target == source)
        return target;
    // Another spelling of the source itself: nothing to copy.
    if (SameFile(target, source))
        return target;
    return ReplaceWithCopy(source, target) ? target : QString();
}

QStringList HResourceDuplicate::CopyDocumentPages(const QStringList &pages, const QString &oldId, const QString &newId)
{
    const QString newFolder = HDocumentPageFiles::PageFolder(newId);
    if (!QDir().mkpath(newFolder))
        return {};
    // Relative paths are taken from the canonical folder, so a page in a subfolder keeps its
    // place: "sub/1.png" under the old folder goes to "sub/1.png" under the new one.
    const QDir oldFolder(QFileInfo(HDocumentPageFiles::PageFolder(oldId)).canonicalFilePath());
    QStringList copied;
    for (const QString &page : pages) {
        // A resource file may list any path: only the resource's own pages are
        // copied, so that no target lands, or is written over, outside the new folder.
        const QString real = page.isEmpty() ? QString() : HDocumentPageFiles::PageInside(oldId, page);
        if (real.isEmpty())
            continue;
        const QString target = newFolder + '/' + oldFolder.relativeFilePath(real);
        if (SameFile(real, target)) {
            copied << target;
            continue;
        }
        // The page's subfolder must exist before the copy can be written.
        if (QDir().mkpath(QFileInfo(target).path()) && ReplaceWithCopy(real, target)) {
            copied << target;
            qDebug() << "Successfully copied:" << page << "->" << target;
        } else {
            // A failed page is left out and the others go on; Duplicate gives up only when the
            // list ends up empty.
            qWarning() << "Failed to copy file from" << page << "to" << target;
        }
    }
    return copied;
}

QString HResourceDuplicate::MakeDuplicateName(const QString &name)
{
    // Only the last suffix is split off: "a.b.jpg" gives "a.b_copy.jpg" when "copy" is not
    // translated.
    const QFileInfo info(name);
    const QString copied = info.completeBaseName() + "_" + tr("copy");
    return info.suffix().isEmpty() ? copied : copied + "." + info.suffix();
}

} // namespace Lumo
