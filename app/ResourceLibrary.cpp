/*
 * Ties a resource library to its main window, passes documents whose source file came back on to
 * conversion, and finds a page's tree and the record held by a tree entry.
 */
#include "ResourceLibrary.h"

#include "ResourceImport.h"

#include "HImageOptimization.h"
#include "HInputResNameDialog.h"
#include "HShowResInfoDialog.h"
#include "HTools.h"
#include "MainWindow.h"

#include "resources/HImageResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"


ResourceLibrary::ResourceLibrary(MainWindow &window)
    : window_(window)
    , m(window.Members())
    , failures_(Lumo::HTools::AppConfigLocation() + QStringLiteral("/document-conversion-failures.json"))
{
    // The watch is both sender and context, and a member, so the connection cannot outlast the
    // library the lambda captures.
    QObject::connect(&sourceWatch_, &DocumentSourceWatch::Returned, &sourceWatch_,
                     [this](const QString &resourceId) { ConvertReturnedDocument(resourceId); });
}

ResourceLibrary::~ResourceLibrary()
{
    // Its steps call back into this library.
    delete import_;
}

HShowResInfoDialogBase *ResourceLibrary::NewShowResInfoDialog(bool popup, QWidget *parent)
{
    return new HShowResInfoDialog(popup, parent);
}

Lumo::HResourcesTreeWidget *ResourceLibrary::Tree(int kind) const
{
    return m.resourcePages[kind].tree;
}

QSharedPointer<Lumo::IHResourceFile> ResourceLibrary::RecordOf(const QTreeWidgetItem *item)
{
    // The cast gives null for a null item as well as for an item of another class, so callers may
    // pass either.
    const auto *entry = dynamic_cast<const Lumo::HTreeWidgetItem *>(item);
    return entry ? entry->userData().value<QSharedPointer<Lumo::IHResourceFile>>() : nullptr;
}

