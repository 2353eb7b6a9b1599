// The screen management dialog: construction, the two canvases, loading and
// re-opening, the modal run, the closing paths and the Ctrl zoom keys.
#include "HScreenManageDialog.h"

#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HDisplayPortHeadWidget.h"
#include "HLogger.h"
#include "HScreenAddDialog.h"
#include "HScreenHeadWidget.h"
#include "HScreenItemWidget.h"
#include "ui_HScreenManageDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>

#include <stdexcept>

using namespace Lumo;

namespace {

// The opening zoom, in steps of -1 sent to both canvases by the constructor.
constexpr int kStartZoomOutSteps = 10;
constexpr int kBackToOrigin = 12;
constexpr int kResetZoom = 15;
// Horizontal distance between neighbouring displays in the origin column: row 1 reads "1920,0",
// row 2 "3840,0".
constexpr int kTableStride = 1920;

// Object names, looked up in the form by SaveToolTips. Each must exist there, since the result of
// the lookup is used unchecked, and their order is the order of savedToolTips_.
const char *const kToolTipButtons[] = {
    "toolButtonAdd_2", "toolButtonAdd", "toolButton_SortingUp", "toolButton_SortingDown", "toolButton_ScreenTip",
    "toolButton_screen_association_gray", "toolButtonAdd_9", "toolButton_ShowAll", "toolButton_BackToOrigin",
    "toolButton_canvas_screen_origin", "toolButton_canvas_screen_small", "toolButton_Move", "toolButton_ShowTitle",
    "toolButton_PreviewCanvas", "toolButtonAdd_15", "toolButton_ShowAll_2", "toolButton_BackToOrigin_2",
    "toolButton_canvas_screen_origin_2", "toolButton_canvas_screen_small_2", "toolButton_Move_2"};

// The untranslated text of a menu entry, to translate it again.
const char kTrKey[] = "trKey";

// The table takes ownership of the cell once setItem receives it.
QTableWidgetItem *Cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

} // namespace

HScreenManageDialog::HScreenManageDialog(QString projectFile, QString sysConfigFile, QWidget *parent)
    : HScreenManageDialog(std::move(projectFile), std::move(sysConfigFile), parent,
                          QCoreApplication::applicationDirPath())
{
}

// The order of the body matters: the form comes first, then the canvases, then the load that fills
// them, and only then the add dialog and the table of displays, which read what was loaded.
// Members are initialised in the order of their declaration, so layoutManagement_ must be declared
// before applicationFolder_, or it would be handed a folder already moved away.
HScreenManageDialog::HScreenManageDialog(QString projectFile, QString sysConfigFile, QWidget *parent,
                                         QString applicationFolder)
    : QDialog(parent)
    , ui_(new Ui::HScreenManageDialog)
    , layoutManagement_(this, projectFile, applicationFolder)
    , applicationFolder_(std::move(applicationFolder))
{
    qRegisterMetaType<HScreenItem>("HScreenItem");
    ui_->setupUi(this);
    ui_->titleLabel->setText(tr("Screen Manage"));
    SetUpWindow();
    playoutWindow_ = parent;
    currentState_ = new HSimulativeStateModel;
    editState_ = new HSimulativeStateModel;
    desktopSize_ = QGuiApplication::primaryScreen()->geometry().size();
    resize(int(desktopSize_.width() * 0.7), int(desktopSize_.height() * 0.6));
    // An empty path stands for a new project.
    newProject_ = projectFile.isEmpty();
    projectFile_ = projectFile;
    project_.Load(projectFile_);
    sysConfigFile_ = sysConfigFile;
    sysConfig_.Load(sysConfigFile_);
    ui_->verticalGroupBox->hide();
    ui_->groupBox->hide();
    SetUpCanvases();
    InitialLoad();
    screenAddDialog_ = new HScreenAddDialog(this);
    // Points into the present mapping controller: code that replaces mappingManagement_ must set
    // it again.
    screenAddDialog_->displayList = &mappingManagement_->portList_;
    // FillDisplayTable casts the combo's model to QStandardItemModel without a check, so this has
    // to come before its first call.
    ui_->comboBox_Display->setModel(new QStandardItemModel(this));
    FillDisplayTable();
    MakeFloatingLabels();
    SaveToolTips();
    ConnectControls();
    HidePropertyPanel();
    setFocusPolicy(Qt::WheelFocus);
    ui_->toolButton_screen_association_gray->setChecked(true);
    ui_->toolButton_PreviewCanvas->setChecked(true);
    if (layoutManagement_.mainControlWindow_)
        layoutManagement_.mainControlWindow_->referenceUnitsShown = true;
    for (int k = 0; k < kStartZoomOutSteps; ++k) {
        mappingManagement_->ScalValueChangeSlot(-1);
        layoutManagement_.ScalValueChangeSlot(-1);
    }
    // One scroll there and back lays the viewports out once.
    for (HD3DMainScrollArea *area : {ui_->d3dMainScrollArea, ui_->d3dMainScrollArea_2}) {
        // Both directions are needed because the bar clamps. In a range of 0 to 100, a bar at 0
        // ignores -1 but moves to 1 and back; a bar at 100 moves to 99 and back, as 101 is
        // clamped.
        QScrollBar *bar = area->verticalScrollBar();
        const int value = bar->value();
        bar->setValue(value - 1);
        bar->setValue(value + 1);
        bar->setValue(value);
    }
}

// Tears down in an order the render threads can bear. The mapping controller is deleted here, and
// layoutManagement_, a member, goes after this body; both are gone before the base class deletes
// the form's widgets, which the canvases draw into.
HScreenManageDialog::~HScreenManageDialog()
{
    // The members' own destruction sends the dialog events after the form is gone.
    removeEventFilter(this);
    ui_->titleWidget->removeEventFilter(this);
    // A window of its own: no parent deletes it.
    delete screenAddDialog_;
    if (HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_) {
        // The preview units are ours; a render pass holds the render mutex.
        std::lock_guard<std::mutex> pass(layoutManagement_.renderMutex_);
        // The count and the list are emptied under the same lock, so the next pass finds no
        // deleted unit.
        layout->referenceUnitCount = 0;
        for (IHD3DAreaUnit *unit : layout->referenceUnits)
            delete unit;
        layout->referenceUnits.clear();
    }
    // The controllers' destructors stop their render threads, also while the
    // render flag is down.
    delete mappingManagement_;
    mappingManagement_ = nullptr;
    delete currentState_;
    delete editState_;
    delete ui_;
}

// A frameless window gets no caption or border from the system. Hover events and mouse moves
// without a pressed button are therefore switched on, and the filter on the dialog and its title
// bar gets to see them.
void HScreenManageDialog::SetUpWindow()
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::Window | Qt::FramelessWindowHint);
    // The buttons are 90 pixels wide: the style's padding would cut "Application" short.
    setStyleSheet("QPushButton { padding-left: 0px; padding-right: 0px; }");
    ui_->widget_2->hide();
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    installEventFilter(this);
    ui_->titleWidget->installEventFilter(this);
}

// Each canvas has its own try block, so a failure of one leaves the other working. After a failed
// InitPreview the connections are not made and the render thread is not started, but the
// controller object stays, and the list heads are built either way.
void HScreenManageDialog::SetUpCanvases()
{
    delete mappingManagement_;
    mappingManagement_ = new HD3DDScreenManagement(this, projectFile_, applicationFolder_);
    try {
        mappingManagement_->InitPreview(ui_->d3dMainScrollArea, ui_->d3dMainWindow, canvasDesktopCount_);
        ConnectMappingCanvas();
    } catch (const std::runtime_error &error) {
        HLogger::Instance()->log(HLogLevel::Error, "HScreenManageDialog: the mapping canvas failed: {}", error.what());
    }
    try {
        layoutManagement_.InitPreview(ui_->d3dMainScrollArea_2, ui_->d3dMainWindow_, canvasDesktopCount_);
        ConnectLayoutCanvas();
    } catch (const std::runtime_error &error) {
        HLogger::Instance()->log(HLogLevel::Error, "HScreenManageDialog: the layout canvas failed: {}", error.what());
    }
    BuildListHeads();
}

// Makes the canvas menu, joins the mapping controller to the lists and fields, and starts its
// render thread last. The queued connections run their slots from the event loop, after the
// emitting call has returned, so rows are not removed in the middle of a controller's own work.
void HScreenManageDialog::ConnectMappingCanvas()
{
    using Self = HScreenManageDialog;
    HD3DDScreenManagement *mapping = mappingManagement_;
    standingMenu_ = new QMenu(this);
    QAction *deleteAll = standingMenu_->addAction(tr("Delete all"), this, [this] { DeleteAll(); }, QKeySequence());
    // The property keeps the source text, which RetranslateUi feeds to tr() again. An entry added
    // without it would stay in the old language.
    deleteAll->setProperty(kTrKey, QT_TR_NOOP("Delete all"));
    QAction *origin = standingMenu_->addAction(tr("Back to the origin"), mapping,
                                               [mapping] { mapping->ContextMenuItem(0, kBackToOrigin); },
                                               QKeySequence());
    origin->setProperty(kTrKey, QT_TR_NOOP("Back to the origin"));
    connect(mapping, &HD3DDScreenManagement::AddAreaStateSignal, this, &Self::AppendPlayListItem,
            Qt::QueuedConnection);
    connect(mapping, &HD3DDScreenManagement::RemoveAreaStateSignal, this, &Self::RemoveAreaItem, Qt::QueuedConnection);
    // Removals on the layout canvas end in the same slot as those on the mapping canvas.
    connect(&layoutManagement_, &HD3DDScreenManagement::RemoveAreaStateSignal, this, &Self::RemoveAreaItem,
            Qt::QueuedConnection);
    connect(mapping, &HD3DDScreenManagement::RemoveScreenState, this, &Self::RemoveScreenItem, Qt::QueuedConnection);
    connect(mapping, &HD3DDScreenManagement::RemoveSubScreenState, this, &Self::RemoveSubScreenItem,
            Qt::QueuedConnection);
    connect(mapping, &HD3DDScreenManagement::AreaStateChangedSignal, this,
            [this](int, IHAreaStateModel *state) { FillMappingFields(state); }, Qt::QueuedConnection);
    connect(mapping, &HD3DDScreenManagement::RClickedSignal, this, &Self::RClickedSlot, Qt::QueuedConnection);
    connect(this, &Self::UpdateAreaStateSignal, mapping, &HD3DDScreenManagement::UpdateAreaStateSlot);
    // Not queued: the unit comes by reference, which a queued connection could not carry.
    connect(mapping, &HD3DDScreenManagement::AddSignal_SimulativeScreenUnit, this,
            [](HSimulativeScreenUnit &unit) { unit.ShowAreaTitle(true); });
    connect(mapping, &HD3DDScreenManagement::AddSignal_SimulativeAreaUnit, this, &Self::AddScreenRow);
    mapping->StartRenderThread();
    // The thread exists from now on, but exec() alone raises the flag, so drawing is limited to
    // the time the dialog is open.
    mapping->SetRenderEnabled(false);
}

void HScreenManageDialog::ConnectLayoutCanvas()
{
    connect(&layoutManagement_, &HD3DDScreenManagement::AreaStateChangedSignal, this,
            [this](int, IHAreaStateModel *state) { FillLayoutFields(state); }, Qt::QueuedConnection);
    layoutManagement_.StartRenderThread();
    layoutManagement_.SetRenderEnabled(false);
}

// Loads the project into both canvases, mapping first: the unbound ports are added to the mapping
// canvas, and the layout screens are paired with the areas found there. Used by the constructor
// and again by LoadProjectAndExec, which empties the canvases beforehand.
void HScreenManageDialog::InitialLoad()
{
    if (mappingManagement_) {
        mappingManagement_->LoadProject(projectFile_, sysConfigFile_);
        mappingScale_ = mappingManagement_->GetWindowScale();
        mappingLeftOut_ = mappingManagement_->AreasLeftOut();
    }
    // BuildUnboundPorts reads its records from this project, so the load comes first.
    layoutManagement_.project_.Load(projectFile_);
    BuildUnboundPorts();
    layoutManagement_.ApplyProjectSettings(projectFile_, sysConfigFile_);
    BuildLayoutScreens();
    if (layoutManagement_.mainControlWindow_)
        layoutManagement_.mainControlWindow_->SelectUnit(-1, true, false);
    ui_->listWidget->clear();
    // clear() has just deleted the item this pointed to; BuildListHeads makes the heads anew.
    portHeadItem_ = nullptr;
    BuildListHeads();
}

// Puts the ports that the file keeps as unbound on the mapping canvas, each with its sub-screens.
// A port that cannot be made is skipped together with its sub-screens.
void HScreenManageDialog::BuildUnboundPorts()
{
    if (!mappingManagement_)
        return;
    for (const HSimulativeScreen &record : layoutManagement_.project_.unboundScreens) {
        IHD3DAreaUnitBase *port = mappingManagement_->AddScreenUnitFromRecord(record);
        if (!port)
            continue;
        // Their sub-screens too, or OK would write the port without them.
        for (HSimulativeSubScreen sub : record.subScreens) {
            // The loop works on a copy, so the record keeps its own value while the copy refers to
            // the id the canvas gave the port.
            sub.ownerScreenId = port->GetId();
            mappingManagement_->AddSubScreenUnitFromRecord(sub);
        }
    }
}

// Makes the layout counterpart of each mapping area. Pairing goes by position: the k-th record
// describes the k-th mapped unit, and the shorter of the two lists ends the loop.
void HScreenManageDialog::BuildLayoutScreens()
{
    const HD3DProject &project = layoutManagement_.project_;
    // The longer list wins, and a tie goes to the layout areas: with 3 mapping records and 2
    // layout records, the 3 mapping records are used.
    const QList<HSimulativeArea> &records =
        project.mappingAreas.size() > project.areas.size() ? project.mappingAreas : project.areas;
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    // Without a mapping controller or a layout canvas this is empty: the loop below does not run,
    // so the null layout is not touched, and all layout records count as left out.
    const HD3DScreenWindows::AreaUnits mapped =
        mappingManagement_ && layout ? mappingManagement_->GetAreaUnits() : HD3DScreenWindows::AreaUnits();
    // One layout screen for each mapping screen on the canvas; the file's own
    // layout records past them wait there unchanged.
    layoutLeftOut_ = project.areas.mid(std::min(int(mapped.size()), project.areas.size()));
    HD3DScreenWindows::AreaUnits made;
    for (std::size_t k = 0; k < mapped.size() && int(k) < records.size(); ++k) {
        const HSimulativeArea &record = records[int(k)];
        DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
        // The layout unit takes the id of its mapping unit, which ties the two together across the
        // canvases.
        HSimulativeAreaUnit *unit = layout->CreateAreaUnit(mapped[k]->GetId(), &corners);
        // Skipping one does not shift the rest, since k counts the mapped units and not those
        // made.
        if (!unit)
            continue;
        const DirectX::XMFLOAT4 line(record.lineColor[0], record.lineColor[1], record.lineColor[2],
                                     record.lineColor[3]);
        unit->UpdateLineColor(line, DirectX::XMFLOAT4(0, 1, 0, 1));
        unit->setLineColor(line);
        auto *state = static_cast<HSimulativeStateModel *>(unit->GetState());
        unit->AreaChanged(true);
        state->index = record.index;
        unit->index = record.index;
        // The name comes from the mapping unit, not from the record, so both canvases show the
        // same one.
        unit->SetName(static_cast<HSimulativeStateModel *>(mapped[k]->GetState())->name);
        unit->SetHideName(record.hideName);
        unit->SetVisible(record.visible);
        state->renderSuppressed = !record.visible;
        if (!record.hideName)
            unit->UpdateAreaTitle(unit->GetName());
        unit->ShowAreaTitle(!record.hideName);
        // Marks the unit as a screen, as the owner id in HScreenItem does.
        state->ownerId = -2;
        state->name = unit->GetName();
        // The button's state is applied last, after the record's own flag.
        unit->ShowAreaTitle(ui_->toolButton_ShowTitle->isChecked());
        made.push_back(unit);
    }
    // The units are handed over together, once each is fully set up.
    layoutManagement_.AddAreaUnits(made);
}

// Fills the add dialog's table and the display combo side by side. Row 0 stands for no display in
// both, so the display at position k of portList_ sits in row k + 1: the first display is row 1,
// right below "null" or "Cancel the binding".
void HScreenManageDialog::FillDisplayTable()
{
    QTableWidget *table = screenAddDialog_->GetTableWidget();
    // Cuts the rows of an earlier fill, so the inserts below start at row 1 again.
    table->setRowCount(1);
    const QString head[] = {tr("null"), "--", "--", "--", ""};
    for (int column = 0; column < 5; ++column)
        table->setItem(0, column, Cell(head[column]));
    auto *model = static_cast<QStandardItemModel *>(ui_->comboBox_Display->model());
    model->clear();
    // clear() on the model has deleted the items, so the stored pointers must go as well.
    displayComboItems_.clear();
    auto *unbind = new QStandardItem(tr("Cancel the binding"));
    model->appendRow(unbind);
    displayComboItems_ << unbind;
    for (const HSimulativeScreen &display : mappingManagement_->portList_) {
        const int row = table->rowCount();
        const QString size = QString::asprintf("%d*%d", display.width, display.height);
        table->insertRow(row);
        table->setItem(row, HScreenAddDialog::NameColumn, Cell(display.name));
        // The origin is computed from the row, not read from the display.
        table->setItem(row, HScreenAddDialog::OriginColumn, Cell(QString::asprintf("%d,0", row * kTableStride)));
        table->setItem(row, HScreenAddDialog::SizeColumn, Cell(size));
        table->setItem(row, HScreenAddDialog::StatusColumn, Cell(tr("no bind")));
        table->setItem(row, HScreenAddDialog::DeviceColumn, Cell(display.deviceName));
        auto *item = new QStandardItem(display.name + "," + size);
        model->appendRow(item);
        displayComboItems_ << item;
    }
    RefreshDisplayPortCombo();
    table->setColumnHidden(HScreenAddDialog::DeviceColumn, true);
}

void HScreenManageDialog::ConnectControls()
{
    // ValidateName answers with an empty text for an acceptable name. Any other text is shown as
    // the tip, and the add dialog refuses OK as long as it stands.
    connect(screenAddDialog_->GetNameEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString text = ValidateName(screenAddDialog_->GetNameEdit()->text(), mappingManagement_->GetScreenUnits());
        if (text.isEmpty())
            screenAddDialog_->HideNameTips();
        else
            screenAddDialog_->ShowNameTips(text);
    });
    connect(ui_->toolButton_ScreenTip, &QToolButton::clicked, this, &HScreenManageDialog::ShowFloatingLabels);
    connect(&tipTimer_, &QTimer::timeout, this, &HScreenManageDialog::RaiseFloatingLabels);
    connect(ui_->toolButtonAdd, &QToolButton::clicked, this, &HScreenManageDialog::AreaAddSlot);
    ConnectCanvasTools();
    // Qt calls slots in the order they were connected, so setupUi, which makes the form's
    // connection, has to run before this. accept() does nothing until closeAllowed_ is up, so a
    // failed save keeps the dialog open.
    connect(ui_->pushButtonOK, &QPushButton::clicked, this, [this] {
        // The form's own connection has just run the write-back.
        if (!saveFailed_) {
            closeAllowed_ = true;
            accept();
        }
    });
    // This button has to call the write-back itself. The dialog stays open, and the listener gets
    // the project path only after a successful save.
    connect(ui_->pushButton_Application, &QPushButton::clicked, this, [this] {
        on_pushButtonOK_clicked();
        if (!saveFailed_) {
            closeAllowed_ = true;
            emit signalApplication(GetProjectFile());
        }
    });
    connect(ui_->closeBtn, &QToolButton::clicked, this, &HScreenManageDialog::CancelDialog);
    connect(ui_->pushButtonCancel, &QPushButton::clicked, this, &HScreenManageDialog::CancelDialog);
    ConnectCanvasEntries();
}

void HScreenManageDialog::ConnectCanvasEntries()
{
    // Remembers the canvas the pointer entered last, which is the one the Ctrl zoom keys act on,
    // and shows a hand while that canvas's move button is down.
    const auto entered = [this](HD3DDScreenManagement *management, HD3dWidget *surface, QToolButton *move) {
        activeManagement_ = management;
        surface->setCursor(move->isChecked() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    };
    connect(ui_->d3dMainWindow, &HD3dWidget::Signal_enterEvent, this,
            [this, entered] { entered(mappingManagement_, ui_->d3dMainWindow, ui_->toolButton_Move); });
    connect(ui_->d3dMainWindow_, &HD3dWidget::Signal_enterEvent, this,
            [this, entered] { entered(&layoutManagement_, ui_->d3dMainWindow_, ui_->toolButton_Move_2); });
}

// Opens the dialog on a project, loading it afresh unless skipNextLoad_ is up. In that case the
// path is ignored and the present content is shown, for one opening only.
int HScreenManageDialog::LoadProjectAndExec(QString projectFile)
{
    if (!skipNextLoad_) {
        projectFile_ = projectFile;
        // OK writes the layout into this record: the rest of the file must be
        // what it holds now, not what it held when the dialog was made.
        project_.Load(projectFile_);
        ClearItems();
        InitialLoad();
        // The load has listed the displays anew, so the table and the combo are filled after it.
        FillDisplayTable();
        NameFloatingLabels();
    }
    skipNextLoad_ = false;
    return exec();
}

// Empties the lists and both canvases before a reload, which would otherwise add its rows and
// units to the old ones.
void HScreenManageDialog::ClearItems()
{
    RemoveAreaItem(-1);
    RemoveScreenItem(-1);
    RemoveSubScreenItem(-1);
    // takeItem moves the rows below up by one, so this needs RowsOf to list them from the bottom:
    // taking row 3 before row 2 keeps both numbers right. The taken item belongs to the caller,
    // hence the delete.
    for (int row : RowsOf(ui_->listWidget_2, HScreenItem::Screen, 0))
        delete ui_->listWidget_2->takeItem(row);
    layoutManagement_.RemoveAreaUnits(-1);
    if (mappingManagement_) {
        mappingManagement_->RemoveAreaUnits(-1);
        // The load lists the displays again.
        mappingManagement_->portList_.clear();
    }
}

void HScreenManageDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

// The lists, the table of displays and the labels on the displays are made
// again at the next opening's load, in the language then.
void HScreenManageDialog::RetranslateUi()
{
    // The form's own sample figures would replace the shown ones.
    const QString foldInfo = ui_->labelFoldInfo->text(), foldWidthInfo = ui_->labelFoldWidthInfo->text();
    ui_->retranslateUi(this);
    ui_->labelFoldInfo->setText(foldInfo);
    ui_->labelFoldWidthInfo->setText(foldWidthInfo);
    ui_->titleLabel->setText(tr("Screen Manage"));
    ShowPanelTitles();
    // The menu is made with the mapping canvas and is missing when that canvas failed.
    if (standingMenu_) {
        for (QAction *action : standingMenu_->actions()) {
            const QByteArray key = action->property(kTrKey).toByteArray();
            if (!key.isEmpty())
                action->setText(tr(key.constData()));
        }
    }
    // retranslateUi has just set the tooltips in the new language, so the copies are taken again.
    SaveToolTips();
}

void HScreenManageDialog::SaveToolTips()
{
    savedToolTips_.clear();
    for (const char *name : kToolTipButtons)
        savedToolTips_ << findChild<QWidget *>(name)->toolTip();
}

// Runs the dialog modally and lets the canvases draw only meanwhile. Both render flags go down
// again however the run ended.
int HScreenManageDialog::exec()
{
    ui_->titleLabel->setText(tr("Screen Manage"));
    PreviewContent();
    if (mappingManagement_)
        mappingManagement_->SetRenderEnabled(true);
    layoutManagement_.SetRenderEnabled(true);
    // Both flags start down, so permission left from an earlier run cannot end this one.
    closeAllowed_ = false;
    rejectAllowed_ = false;
    // The operator's keys go into the ports' list at every opening.
    ui_->listWidget->setFocus(Qt::OtherFocusReason);
    const int result = QDialog::exec();
    if (mappingManagement_)
        mappingManagement_->SetRenderEnabled(false);
    layoutManagement_.SetRenderEnabled(false);
    return result;
}

bool HScreenManageDialog::IsNewProject() const
{
    return newProject_;
}

QString HScreenManageDialog::GetProjectFile() const
{
    return projectFile_;
}

// Takes effect only after a successful save has raised closeAllowed_.
void HScreenManageDialog::accept()
{
    if (closeAllowed_)
        QDialog::accept();
}

// QDialog calls this on Escape, which is ignored here because only CancelDialog raises the flag.
void HScreenManageDialog::reject()
{
    if (rejectAllowed_)
        QDialog::reject();
}

// The base version would call reject() and refuse to close when the dialog is still visible
// afterwards. Accepting the event lets close() work without rejectAllowed_.
void HScreenManageDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
}

// The flag must be up before the call, or reject() would do nothing.
void HScreenManageDialog::CancelDialog()
{
    rejectAllowed_ = true;
    on_pushButtonCancel_clicked();
}

void HScreenManageDialog::on_pushButtonCancel_clicked()
{
    reject();
}

void HScreenManageDialog::on_closeBtn_clicked()
{
    close();
}

void HScreenManageDialog::ResetScalValueChangeSlot()
{
    if (mappingManagement_)
        mappingManagement_->ContextMenuItem(0, kResetZoom);
}

// Ctrl with plus, equals or minus zooms the canvas entered last. Equals counts as plus, as the two
// share a key on many keyboards. The press is used up even when no canvas has been entered yet.
void HScreenManageDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control) {
        ctrlHeld_ = true;
        return;
    }
    const bool zoomIn = event->key() == Qt::Key_Equal || event->key() == Qt::Key_Plus;
    const bool zoomOut = event->key() == Qt::Key_Minus;
    if (ctrlHeld_ && (zoomIn || zoomOut)) {
        // The pointer is compared before use, so one that matches neither present controller is
        // left alone.
        if (activeManagement_ && (activeManagement_ == mappingManagement_ || activeManagement_ == &layoutManagement_))
            activeManagement_->ScalValueChangeSlot(zoomIn ? 1 : -1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void HScreenManageDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        ctrlHeld_ = false;
    QDialog::keyReleaseEvent(event);
}

// Fits both canvases to the new size and renews the zones for resizing the frameless window. The
// mapping controller is null before SetUpCanvases and again late in destruction, hence the check.
void HScreenManageDialog::resizeEvent(QResizeEvent *event)
{
    for (HD3DDScreenManagement *management : {mappingManagement_, &layoutManagement_}) {
        if (!management)
            continue;
        management->PlaceSplitStrip();
        management->UpdateCanvasSize();
    }
    RebuildResizeZones();
    QDialog::resizeEvent(event);
}

void HScreenManageDialog::showEvent(QShowEvent *event)
{
    // Linux has no window-event hook: the labels keep their place on top
    // through their stay-on-top flag and the raise timer.
    QDialog::showEvent(event);
    // A dialog with this attribute counts as shown without appearing; the labels, being windows of
    // their own, would still come up on the displays.
    if (ui_->toolButton_ScreenTip->isChecked() && !testAttribute(Qt::WA_DontShowOnScreen))
        ShowFloatingLabels(true);
}

// The labels are windows of their own: however the dialog ends, they go with it.
void HScreenManageDialog::hideEvent(QHideEvent *event)
{
    ShowFloatingLabels(false);
    QDialog::hideEvent(event);
}
