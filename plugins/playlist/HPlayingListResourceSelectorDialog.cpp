/*
 * Lets the user pick rows from the resource library and keeps the selection made at the moment of
 * OK. The constructor builds the widgets, configures the tree and only then loads the library into
 * it. The OK slot copies the selected row pointers before accepting, and the caller reads them
 * after exec. Those pointers refer to the tree's own items, so they must be used before the dialog
 * is destroyed.
 */
#include "HPlayingListResourceSelectorDialog.h"

#include "HResourceManager.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Free functions have no tr() of the class, so the class name is passed as the translation
// context; it has to match the one in the translation files.
QString Translate(const char *text)
{
    return QCoreApplication::translate("HPlayingListResourceSelectorDialog", text);
}

QPushButton *DialogButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QPushButton(Translate(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(90, 40);
    QFont font = button->font();
    font.setPointSize(11);
    button->setFont(font);
    return button;
}

} // namespace

HPlayingListResourceSelectorDialog::HPlayingListResourceSelectorDialog(QSharedPointer<Lumo::HResourceManager> library,
                                                                       void *mainWindow,
                                                                       Lumo::LoadResFileCallback factory,
                                                                       QAbstractItemView::SelectionMode mode,
                                                                       QWidget *parent)
    : HBaseDialog(parent)
{
    BuildForm();
    SetTitle(Translate("Select File"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Needs the tree made by BuildForm, and must precede the loading below, which makes its rows
    // through the factory set here.
    SetUpTree(mainWindow, factory, mode);
    if (library)
        treeWidget->loadResourcesToTreeWidget(library, QString(), true);
}

void HPlayingListResourceSelectorDialog::BuildForm()
{
    resize(585, 720);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("subCenterFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    treeWidget = new Lumo::HResourcesTreeWidget(frame);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(DialogButton(frame, "comfirmButton", "OK"));
    buttons->addWidget(DialogButton(frame, "cancelButton", "Cancel"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *column = new QVBoxLayout(frame);
    column->addWidget(treeWidget);
    column->addLayout(buttons);
    SetContent(frame);
    // Finds the child widgets by object name, so it has to run after the buttons exist and are
    // named; otherwise OK and Cancel would do nothing.
    QMetaObject::connectSlotsByName(this);
}

void HPlayingListResourceSelectorDialog::SetUpTree(void *mainWindow, Lumo::LoadResFileCallback factory,
                                                   QAbstractItemView::SelectionMode mode)
{
    treeWidget->setMouseTracking(true);
    treeWidget->setSelectionMode(mode);
    treeWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *header = new QTreeWidgetItem;
    header->setText(0, Translate("Thumbnail"));
    header->setText(1, Translate("Name"));
    header->setText(2, Translate("Resolution"));
    header->setText(3, Translate("Type"));
    // The tree takes ownership of the header item.
    treeWidget->setHeaderItem(header);
    treeWidget->setIndentation(15);
    treeWidget->setMinimumSize(300, 400);
    treeWidget->setHeaderHidden(false);
    treeWidget->SetMainWindow(mainWindow);
    treeWidget->setLoadResFileCallback(factory);
    treeWidget->SetDragMoveEnable(false);
}

QList<QTreeWidgetItem *> HPlayingListResourceSelectorDialog::GetSelectedItems() const
{
    return selected;
}

void HPlayingListResourceSelectorDialog::on_comfirmButton_clicked()
{
    selected = treeWidget->selectedItems();
    accept();
}

void HPlayingListResourceSelectorDialog::on_cancelButton_clicked()
{
    close();
}
