// An image resource's optimised copy: made at a size the operator picks, and
// forgotten again.
#include "ResourceLibrary.h"

#include "HDocumentConverter.h"
#include "HImageOptimization.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HPictureFile.h"
#include "HResourceRefresh.h"
#include "HTools.h"
#include "ImageResizer.h"
#include "MainWindow.h"

#include "resources/HImageResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

namespace {

const char ImageType[] = "image";

// The copy's path in the folder: the resource id and the source's suffix. A
// resource file is outside input, so an id that is no resource id ("..", a
// path) names no copy; empty then.
QString OptimisedCopyPath(const QString &folder, const QString &id, const QString &source)
{
    if (!Lumo::HDocumentConverter::IsResourceId(id))
        return QString();
    const QString target = folder + id + "." + QFileInfo(source).suffix();
    return QDir::cleanPath(target).startsWith(QDir::cleanPath(folder) + '/') ? target : QString();
}

QString Resolution(const QSize &size)
{
    return QString("%1*%2").arg(size.width()).arg(size.height());
}

} // namespace

std::unique_ptr<Lumo::ImageResizer> ResourceLibrary::NewImageResizer() const
{
    return std::make_unique<Lumo::ImageResizer>();
}

void ResourceLibrary::OptimizeImageResource(QTreeWidgetItem *entry)
{
    const QSharedPointer<Lumo::IHResourceFile> shown = RecordOf(entry);
    if (!shown || shown->pluginType != ImageType)
        return;
    Lumo::HImageResourceFile record;
    LoadFromFile(record, shown->fileDes);
    QString source = record.data.url;
    source.remove('"');
    if (source.isEmpty())
        return;
    const QString folder = Lumo::HTools::AppConfigLocation() + "/resource/image/";
    QDir().mkdir(folder);
    const QString target = OptimisedCopyPath(folder, record.id, source);
    if (target.isEmpty()) {
        LogError("Image optimization refused: the resource id is no resource id [{}]",
                 record.fileDes.toLocal8Bit().constData());
        Tell(tr("Image optimization failed."), tr("OK"));
        return;
    }
    const QSize sourceSize = Lumo::HPictureFile::ShownSize(source);
    if (sourceSize.width() < 1 || sourceSize.height() < 1) {
        Tell(tr("Improper Image Resolution."), tr("Yes"));
        return;
    }
    if (!optimizationDialog_)
        optimizationDialog_ = std::make_unique<HImageOptimization>(sourceSize.width(), sourceSize.height(), &window_);
    else
        optimizationDialog_->SetSize(sourceSize.width(), sourceSize.height());
    if (optimizationDialog_->exec() != 1)
        return;
    const QSize targetSize(optimizationDialog_->GetWidth(), optimizationDialog_->GetHeight());
    if (!Resize(source, target, sourceSize, targetSize)) {
        Tell(tr("Image optimization failed."), tr("OK"));
        return;
    }
    // The window answered the operator while the copy was made: the resource may
    // have been deleted, and its entry may have gone with a refill of the tree.
    if (!QFileInfo::exists(shown->fileDes))
        return;
    record.data.url = source;
    record.data.optimizePath = target;
    SaveOptimization(FindItemByFile(Tree(ResourcePage::Local), shown->fileDes), record, sourceSize, targetSize);
}

bool ResourceLibrary::Resize(const QString &source, const QString &target, const QSize &sourceSize,
                             const QSize &targetSize) const
{
    const std::unique_ptr<Lumo::ImageResizer> resizer = NewImageResizer();
    QEventLoop loop;
    bool answered = false;
    bool written = false;
    // Queued: a signal that comes before the loop runs still ends it.
    QObject::connect(
        resizer.get(), &Lumo::ImageResizer::resizeFinished, &loop,
        [&](bool ok, const QString &) {
            answered = true;
            written = ok;
            loop.quit();
        },
        Qt::QueuedConnection);
    QObject::connect(
        resizer.get(), &Lumo::ImageResizer::resizeFailed, &loop,
        [&](const QString &) {
            answered = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    resizer->resizeImage(source, target, sourceSize, targetSize);
    if (!answered)
        loop.exec();
    return written;
}

void ResourceLibrary::CancelImageOptimization(QTreeWidgetItem *entry, Lumo::HImageResourceFile &record)
{
    if (!entry || record.data.optimizePath.isEmpty())
        return;
    QString source = record.data.url;
    source.remove('"');
    const QSize sourceSize = Lumo::HPictureFile::ShownSize(source);
    if (sourceSize.width() < 1 || sourceSize.height() < 1) {
        Tell(tr("Improper Image Resolution."), tr("Yes"));
        return;
    }
    record.data.optimizePath.clear();
    SaveOptimization(entry, record, sourceSize, sourceSize);
}

void ResourceLibrary::SaveOptimization(QTreeWidgetItem *entry, Lumo::HImageResourceFile &record,
                                       const QSize &sourceSize, const QSize &shownSize)
{
    // The record's resolution is the source's, never the copy's: the area takes
    // its texture size, its effect's period and its playing time from it, and
    // the copy only stands in for the picture. Written again here, so that a
    // record that holds another size plays as its source after either action.
    record.data.resolutionWidth = sourceSize.width();
    record.data.resolutionHeight = sourceSize.height();
    if (!record.Save(record.fileDes))
        return;
    m.projectModified = true;
    if (entry)
        entry->setText(2, Resolution(shownSize));
    Lumo::HResourceRefresh refresh(record.id, record.fileDes, QString());
    window_.SendCommand(&refresh);
}

void ResourceLibrary::Tell(const QString &text, const QString &button)
{
    HMessageBox(&window_, tr("Tips"), text, button, QString(), QString()).exec();
}
