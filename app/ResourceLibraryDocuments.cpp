// Office documents as page images: the conversion requests and what the main
// window does with the pages a conversion reports.
#include "ResourceLibrary.h"

#include "HLogger.h"
#include "HTools.h"
#include "MainWindow.h"
#include "MissingFilesNotice.h"

#include "resources/HDocumentPages.h"
#include "resources/HWpsResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

const char DocumentType[] = "WPS";
const QSize IconSize(50, 28);

} // namespace

int ResourceLibrary::RequestConversion(Lumo::IHResourceFile &record) const
{
    Lumo::IHResourceFileDetailData &detail = *record.Data();
    QString document = detail.url;
    document.remove('"');
    return Lumo::HTools::parseFileTask(&window_, document, Lumo::HTools::DocumentPagesFolder(), record.id,
                                       QSize(detail.clipRectW, detail.clipRectH), detail.taskId);
}

void ResourceLibrary::ReloadResource(const QString &resourceId, const QString &lmprPath)
{
    m.projectModified = true;
    // An area's edit saved the resource with a new size.
    ShowStoredResource(resourceId);
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(FindItemById(Tree(ResourcePage::Local), resourceId));
    if (!record || record->fileDes != lmprPath)
        return;
    Lumo::HWpsResourceFile document;
    LoadFromFile(document, lmprPath);
    // The engine asks for any kind whose size changed; only a document has pages to make,
    // and writing another kind back as a document would spoil its file.
    if (document.pluginType != DocumentType)
        return;
    RequestConversion(document);
    document.Save(lmprPath);
}

void ResourceLibrary::ParseDataFinish(const QString &resourceFileId, int taskId, const Lumo::HWpsFileLists &fileInfo)
{
    qDebug() << "MainWindow::ParseDataFinish  taskId" << taskId;
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    QTreeWidgetItem *entry = FindItemById(tree, resourceFileId);
    if (tree && !entry) {
        waitingPageReports_.insert(resourceFileId, {taskId, fileInfo}); // a later report replaces it
        return;
    }
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    if (!record)
        return;
    QStringList pages;
    for (const QSharedPointer<Lumo::HWpsFile> &page : fileInfo.first)
        pages << (page ? page->path : QString());
    if (pages.isEmpty() || pages.first().isEmpty()) {
        LogError("The document conversion gave no pages; the resource stays as it was [{}]",
                 record->fileDes.toLocal8Bit().constData());
        return;
    }
    LoadFromFile(*record, record->fileDes);
    Lumo::IHResourceFileDetailData &detail = *record->Data();
    Lumo::HDocumentPages::Take(detail, pages);
    QImageReader reader(pages.first());
    reader.setAutoDetectImageFormat(true);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    detail.resolutionWidth = size.width();
    detail.resolutionHeight = size.height();
    if (!record->Save(record->fileDes))
        return;
    m.projectModified = true;
    tree->setResourceItemIcon(static_cast<Lumo::HTreeWidgetItem *>(entry), detail.thumbnail, IconSize);
    entry->setText(2, QString("%1*%2").arg(detail.resolutionWidth).arg(detail.resolutionHeight));
    RefreshResourceSlot(record->id, record->fileDes, QString());
}

void ResourceLibrary::ConversionFailed(const QString &resourceFileId, const QString &document, const QString &reason)
{
    // A document gone before it had pages shows so in its row.
    ShowStoredResource(resourceFileId);
    const QString why = QFileInfo::exists(document) ? reason : tr("the file is missing");
    // Beside the window, so that the playout and the operator go on meanwhile.
    auto *notice = new MissingFilesNotice(&window_, tr("Tips"), tr("This document could not be converted into pages:"),
                                          {QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(document), why)},
                                          tr("OK"));
    notice->setObjectName("conversionFailedNotice");
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    notice->show();
}

void ResourceLibrary::DeliverWaitingPageReports()
{
    const QStringList ids = waitingPageReports_.keys();
    for (const QString &id : ids) {
        if (!FindItemById(Tree(ResourcePage::Local), id))
            continue;
        const QPair<int, Lumo::HWpsFileLists> report = waitingPageReports_.take(id);
        ParseDataFinish(id, report.first, report.second);
    }
}
