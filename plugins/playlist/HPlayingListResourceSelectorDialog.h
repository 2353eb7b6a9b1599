#pragma once

#include "HBaseDialog.h"
#include "views/HResourcesTreeWidget.h"

#include <QAbstractItemView>
#include <QList>
#include <QSharedPointer>

class QPushButton;
class QTreeWidgetItem;

// "Select File": the project's resource library in a resource tree, rows made by
// the host's row factory; OK returns the rows selected then. The rows belong
// to the dialog's tree and live as long as the dialog.
class HPlayingListResourceSelectorDialog : public HBaseDialog
{
    Q_OBJECT

public:
    // Library, main window and factory may each be null: no library, no rows;
    // no factory, folders only.
    HPlayingListResourceSelectorDialog(QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                                       Lumo::LoadResFileCallback factory, QAbstractItemView::SelectionMode mode,
                                       QWidget *parent = nullptr);

    // The rows selected when OK was pressed; empty before and after a cancel.
    QList<QTreeWidgetItem *> GetSelectedItems() const;

private slots:
    void on_comfirmButton_clicked();
    void on_cancelButton_clicked();

private:
    void BuildForm();
    void SetUpTree(void *mainWindow, Lumo::LoadResFileCallback factory, QAbstractItemView::SelectionMode mode);

    Lumo::HResourcesTreeWidget *treeWidget = nullptr;
    QList<QTreeWidgetItem *> selected;
};
