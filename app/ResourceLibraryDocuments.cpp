// Office documents as page images: the conversion requests and what the main
// window does with the pages a conversion reports.
#include "ResourceLibrary.h"

#include "HDocumentConverter.h"
#include "HLogger.h"
#include "HTools.h"
#include "MainWindow.h"
#include "MissingFilesNotice.h"

#include "area/HPictureStrip.h"
#include "resources/HDocumentPages.h"
#include "resources/HWpsResourceFile.h"
#include "views/HResourceRowText.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidgetItemIterator>

namespace {

const char DocumentType[] = "WPS";
const QSize IconSize(50, 28);

QString DocumentOf(Lumo::IHResourceFile &record)
{
    return QString(record.Data()->url).remove('"');
}

bool WithoutPages(Lumo::IHResourceFile &record)
{
    return record.pluginType == DocumentType && record.Data()->files.isEmpty();
}

// The pages the converter finished for the resource, as a conversion reports
// them; empty when it has none or one of them is gone.
Lumo::HWpsFileLists FinishedPages(const QString &resourceId)
{
    Lumo::HWpsFileLists lists;
    for (const QString &path : Lumo::HDocumentConverter::Instance()->PagesOf(resourceId).files) {
        if (!QFileInfo(path).isFile())
            return {};
        auto page = QSharedPointer<Lumo::HWpsFile>::create();
        page->path = path;
        lists.first << page;
    }
    return lists;
}

} // namespace

int ResourceLibrary::RequestConversion(Lumo::IHResourceFile &record) const
{
    Lumo::IHResourceFileDetailData &detail = *record.Data();
    return Lumo::HTools::parseFileTask(&window_, DocumentOf(record), Lumo::HTools::DocumentPagesFolder(), record.id,
                                       QSize(detail.clipRectW, detail.clipRectH), detail.taskId);
}

void ResourceLibrary::ConvertDocumentsWithoutPages()
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    if (!tree)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(*it);
        if (record && WithoutPages(*record))
            ConvertWhenItCan(*record);
    }
}

void ResourceLibrary::ConvertWhenItCan(Lumo::IHResourceFile &record)
{
    const QString document = DocumentOf(record);
    const Lumo::HDocumentConverter::Phase phase = Lumo::HDocumentConverter::Instance()->StateOf(record.id).phase;
    if (phase == Lumo::HDocumentConverter::Phase::Converting)
        return;
    // Converted, its report still on its way: the record takes those pages now
    // rather than have them made a second time.
    if (phase == Lumo::HDocumentConverter::Phase::Converted) {
        const Lumo::HWpsFileLists finished = FinishedPages(record.id);
        if (!finished.first.isEmpty()) {
            ParseDataFinish(record.id, Lumo::HDocumentConverter::Instance()->PagesOf(record.id).taskId, finished);
            return;
        }
    }
    if (!QFileInfo(document).isFile()) {
        sourceWatch_.Watch(record.id, document);
        return;
    }
    // A failed one again only once its file has changed, also after a restart,
    // and not while its failure is on its way to be said.
    if ((phase == Lumo::HDocumentConverter::Phase::Failed || failures_.Has(record.id))
        && !failures_.Changed(record.id, document)) {
        sourceWatch_.Watch(record.id, document);
        ShowConversion(record.id);
        return;
    }
    sourceWatch_.Forget(record.id);
    RequestConversion(record);
    ShowConversion(record.id);
}

void ResourceLibrary::ConvertReturnedDocument(const QString &resourceId)
{
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(FindItemById(Tree(ResourcePage::Local), resourceId));
    if (record && WithoutPages(*record))
        ConvertWhenItCan(*record);
}

void ResourceLibrary::ShowConversion(const QString &resourceFileId)
{
    QTreeWidgetItem *entry = FindItemById(Tree(ResourcePage::Local), resourceFileId);
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    if (record && record->pluginType == DocumentType)
        Lumo::HResourceRowText::ShowConversion(*entry, resourceFileId, record->Data()->files.isEmpty());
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
    ShowConversion(resourceId);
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
    failures_.Forget(resourceFileId);
    Lumo::IHResourceFileDetailData &detail = *record->Data();
    // Taken already when a refill came before this report: only the row is shown again.
    const bool taken = detail.files == pages;
    if (!taken) {
        Lumo::HDocumentPages::Take(detail, pages);
        // The cell each page is fitted into, so that an area made at this size
        // shows every page of a document of mixed page sizes unstretched.
        const QSize size = Lumo::HPictureStrip::PageCell(Lumo::HPictureStrip::PicturesOf(pages));
        detail.resolutionWidth = size.width();
        detail.resolutionHeight = size.height();
        if (!record->Save(record->fileDes))
            return;
        m.projectModified = true;
    }
    tree->setResourceItemIcon(static_cast<Lumo::HTreeWidgetItem *>(entry), detail.thumbnail, IconSize);
    entry->setText(2, QString("%1*%2").arg(detail.resolutionWidth).arg(detail.resolutionHeight));
    if (!taken)
        RefreshResourceSlot(record->id, record->fileDes, QString());
}

void ResourceLibrary::ConversionFailed(const QString &resourceFileId, const QString &document,
                                       const Lumo::HConversionFailure &failure)
{
    // A document gone before it had pages shows so in its row.
    ShowStoredResource(resourceFileId);
    // Converted again once its file is back or replaced.
    sourceWatch_.Watch(resourceFileId, document);
    failures_.Note(resourceFileId, document);
    const QString why = QFileInfo::exists(document) ? failure.Text()
                                                    : Lumo::HConversionFailure(Lumo::HConversionFailure::FileMissing).Text();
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
