#pragma once

#include "DeviceObjects.h"
#include "HD3DDScreenManagement.h"
#include "HD3DWindows.h"
#include "HScreenItem.h"
#include "HScreenSplitDialog.h"
#include "HSimulativeStateModel.h"
#include "StagecoreGlobal.h"

#include <HD3DProject.h>
#include <HSysConfigInfo.h>
#include <QDialog>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTimer>
#include <d3d11.h>
#include <wrl/client.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class FloatingWidget;
class HScreenAddDialog;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMouseEvent;
class QScreen;
class QStandardItem;

namespace Lumo {
class HD3DWindows;
class HSimulativeAreaUnit;
class HSimulativeScreenUnit;
class IHD3DAreaUnit;
struct IHAreaStateModel;
struct SimpleVertex;
} // namespace Lumo

namespace Ui {
class HScreenManageDialog;
}

// The modal "Screen Manage" window: the operator lays out the project's display
// ports (each bound to a display or not), their sub-screens and the screens on
// two preview canvases, the upper "Screen mapping" (ports, sub-screens and
// screens as placed on the outputs) and the lower "Screen layout" (the screens as
// laid out in the content, over a preview of the program's areas), each driven
// by its own controller. Made once per playout window and opened again on every
// request; OK and "Application" write the layout into the project file.
//
// Threads: everything runs on the GUI thread; each controller has a render
// thread that the dialog switches on for its modal run only.
class STAGECORE_EXPORT HScreenManageDialog : public QDialog
{
    Q_OBJECT

public:
    HScreenManageDialog(QString projectFile, QString sysConfigFile, QWidget *parent);
    // The canvases read their effect and background from applicationFolder.
    HScreenManageDialog(QString projectFile, QString sysConfigFile, QWidget *parent, QString applicationFolder);
    ~HScreenManageDialog() override;

    // Reloads the project into both canvases (not the first time: construction
    // has just loaded it), then runs the dialog modally.
    int LoadProjectAndExec(QString projectFile);
    // A dialog made ahead of its first run reads the project then too: the file
    // may have changed since.
    void LoadAtNextRun() { skipNextLoad_ = false; }
    // Lays the hidden dialog out as a showing does, unseen: its native windows
    // (the canvases' and their scroll bars') take their places now. Each place
    // taken at the first showing would wait on the display server, which the
    // playing outputs keep busy.
    void LayOutUnseen();
    int exec() override;
    // Only while OK or "Application" allows it.
    void accept() override;
    // Only while Cancel or the close button allows it: Escape leaves the dialog open.
    void reject() override;
    bool IsNewProject() const;
    // Where the layout is saved.
    QString GetProjectFile() const;
    // Whether the layout was saved during the last run.
    bool IsLayoutSaved() const { return closeAllowed_; }
    // Asked before the layout goes into the project file: why it must not,
    // empty when it may.
    using WriteGuard = std::function<QString(const QString &projectFile)>;
    void SetWriteGuard(WriteGuard guard) { writeGuard_ = std::move(guard); }

    // The name check of every add and rename: the message, empty when the name
    // is accepted. units are those the name must differ from.
    template<typename Units>
    static QString ValidateName(const QString &name, const Units &units);
    static QString ValidateNameText(const QString &name);

signals:
    void UpdateAreaStateSignal(int id, Lumo::IHAreaStateModel *stateModel,
                               Lumo::IHAreaStateModel *restoreStateModel = nullptr);
    void signalApplication(QString projectFile);
    // Before the layout is saved into a project file that does not exist yet:
    // the project's owner writes the project there as it stands, so that the
    // layout joins the whole project instead of a file of its own.
    void ProjectFileMissingSignal(QString projectFile);

public slots:
    void AppendPlayListItem(int id, Lumo::IHAreaStateModel *stateModel);
    void RemoveAreaItem(int id);
    void RemoveScreenItem(int id);
    void RemoveSubScreenItem(int id);
    void HideScreenItem(int id, bool hide = true);
    void DeleteAll();
    void AreaStateChangedSlot(int id, Lumo::IHAreaStateModel *stateModel);
    void RClickedSlot(int id);

protected:

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // A language switch translates the dialog where it stands.
    void changeEvent(QEvent *event) override;

    // Runs the one-button "tips" message.
    virtual void ShowMessage(const QString &text);
    // The playout engine's program canvas the content preview reads; null
    // without one.
    virtual Lumo::HD3DWindows *ProgramCanvas() const;
    // Run the add-display and the split dialogs modally; their results.
    virtual int RunAddDialog();
    virtual int RunSplitDialog();
    // Over this dialog and with the keyboard, once its modal run has shown it.
    static void RaiseOnceShown(QDialog &dialog);

    // Display ports and their binding.
    void AddDisplayPort();
    // The proposal for a new port's name: "Display" and the first free number.
    QString ProposePortName();
    void RefreshBindStatus();
    // Some port holds the display with that device name.
    bool DisplayBound(const QString &deviceName) const;
    void CreatePort(Lumo::HSimulativeScreen &record, const QString &name);
    void BindSelectedPort(int index);
    void BindPort(Lumo::HSimulativeScreenUnit &port, const Lumo::HSimulativeScreen &display);
    // The combo set to the port's own binding.
    void ShowPortBinding(Lumo::HSimulativeScreenUnit &port);
    void SelectPortFromList(QListWidgetItem *row);
    void TogglePortVisible(int id, bool checked);

    // Property edits: the copy of the shown item made into editState_ when the
    // value changed and the widget has the focus.
    bool BeginEdit(QWidget *widget, bool changed);
    // Undoes what the widgets show of a refused fold edit.
    void RefuseFoldEdit();
    // The unit the mapping canvas's geometry boxes edit; null without one.
    Lumo::IHD3DAreaUnit *MappingCurrentUnit() const;
    void SetMappingOffsetX(int value);
    void SetMappingOffsetY(int value);
    void SetMappingWidth(int value);
    void SetMappingHeight(int value);
    void SetMappingRotation(int value);
    void SetLayoutGeometry(int offsetX, int offsetY, int width, int height, int rotation);
    // After an edit of the mapping canvas's current unit: its title, the split
    // strip, and the layout's current unit given the same corners.
    void AfterMappingEdit(Lumo::IHD3DAreaUnit *unit, bool placeStrip);
    void FollowOnLayout(Lumo::IHD3DAreaUnit *mappingUnit);
    // After a drag on the mapping canvas: the panel, and with screen
    // association the layout's units of the dragged screens.
    void FollowDrag(bool selectedScreens);
    void FillMappingFields(Lumo::IHAreaStateModel *state);
    void FillLayoutFields(Lumo::IHAreaStateModel *state);
    void ShowScreenProperties();
    void OnMappingSelectionChanged(Lumo::IHD3DAreaUnit *unit);
    // Nothing selected and no current unit on the layout canvas.
    void DeselectLayout();
    // With screen association, the layout's current unit takes the corners of
    // the rotated unit when both are the same screen.
    void OnMappingRotation(Lumo::IHD3DAreaUnit &unit);
    void OnLayoutSelectionChanged(Lumo::IHD3DAreaUnit *unit);
    void RenameCurrent();
    void MoveScreenRowUp();
    void MoveScreenRowDown();
    void MoveScreenRow(int delta);
    void ShowScreen(int id, bool hidden);
    void DeleteScreen(int id);
    void SelectScreenFromList(QListWidgetItem *row);

    // Canvas tool bars and move mode.
    void ToggleShowTitle();
    void ToggleFullCanvas(bool mapping, bool checked);
    void FitMappingToAll();
    void FitLayoutToScreens();
    // Zooms the controller to the step below the first that reaches target
    // (down to the first not above it), then scrolls to (x, y) at the new scale.
    void FitTo(HD3DDScreenManagement &management, float target, float x, float y);
    void TogglePan(bool mapping);
    void PanMove(bool mapping, std::shared_ptr<QMouseEvent> event);
    void EndPan(bool mapping);
    void ConnectCanvasTools();

    // Splits of the selected port.
    Lumo::HSimulativeScreenUnit *SplitPort();
    void SplitIntoGrid(int width, int height, int x, int y, int columns, int lines);
    bool CreateScreenInCell(int width, int height, int x, int y);
    // True when `count` more screens stay within the maximum; otherwise says so.
    bool RoomForScreens(qint64 count);
    void SplitPreset(int columns, int lines);
    void CustomSplit();

private slots:
    void ScalValueChangeSlot(int value);
    void DisplayPortAddSlot();
    void DisplayPortExpandSlot();
    void AreaAddSlot();
    void ScreenExpandSlot();
    void DeleteScreenItemSlot(int id);
    void ScreenItemVisibleSlot(int id, bool visble);
    void DeleteAreaItemSlot(int id);
    void ExpandItemSlot(int id, bool exp);
    void on_listWidget_itemPressed(QListWidgetItem *item);
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_spinBoxOffsetX_valueChanged(int value);
    void on_spinBoxWidth_valueChanged(int value);
    void on_spinBoxOffsetY_valueChanged(int value);
    void on_spinBoxHeight_valueChanged(int value);
    void on_checkBoxHideName_clicked(bool checked);
    void on_lineEditRotate_textChanged(QString arg1);
    void on_checkBoxDotbydot_clicked(bool checked);
    void on_checkBoxFold_clicked(bool checked);
    void on_spinBoxFoldUnitHeight_valueChanged(int arg1);
    void on_spinBoxFoldUnitWidth_valueChanged(int arg1);
    void on_closeBtn_clicked();
    void ResetScalValueChangeSlot();

protected:
    // Construction steps.
    void SetUpWindow();
    void SetUpCanvases();
    void ConnectMappingCanvas();
    void ConnectLayoutCanvas();
    void InitialLoad();
    void RetranslateUi();
    void SaveToolTips();
    // The add dialog's table and the binding combo, from the last listing of
    // the displays.
    void FillDisplayTable();
    void MakeFloatingLabels();
    void NameFloatingLabels();
    const Lumo::HSimulativeScreen *DisplayOn(const QScreen &screen) const;
    void ConnectControls();
    // The canvas the pointer entered last is the one the zoom keys act on.
    void ConnectCanvasEntries();
    void ShowFloatingLabels(bool shown);
    void RaiseFloatingLabels();

    // Loading: the canvases and lists rebuilt from project_ files.
    void BuildUnboundPorts();
    void BuildLayoutScreens();
    void ClearItems();

    // Lists.
    void BuildListHeads();
    void AddDisplayPortUnit(Lumo::HSimulativeScreen &record, bool select);
    bool AddScreen(Lumo::HSimulativeArea &record, bool select);
    // The first "<word>n" from n = 1 that neither a unit of the mapping canvas nor
    // a waiting screen carries.
    QString FreeName(const QString &word);
    // A screen past the maximum, kept in the file but not on the canvases, has the name.
    bool NameWaiting(const QString &name) const;
    int FreeScreenIndex();
    int ChooseScreenColour();
    void ShowItemProperties(int id, Lumo::IHAreaStateModel *state);
    // The fold labels and the size ranges; true when the fold unit height was
    // brought into its box's range.
    bool ShowFoldInfo(HSimulativeStateModel &state);
    void LockHiddenPortEdits(const HSimulativeStateModel &state);
    void SendEditState();
    int LastRowOf(int id);
    void AddScreenRow(Lumo::HSimulativeAreaUnit &unit);
    QWidget *CreateScreenRowWidget(int id, const QString &name);
    static HScreenItem ItemOf(QListWidgetItem *row);
    // Rows of the list with that kind, (and id unless 0), from the last to the first.
    static QList<int> RowsOf(QListWidget *list, int kind, int id);

    // Property panel.
    void HidePropertyPanel();
    void ShowPortProperties();
    // The panel's titles name the kind of item it shows.
    void ShowPanelTitles();
    bool HasCurrentUnit();
    void RefreshDisplayPortCombo();
    // The add dialog's status of the display with that device name.
    void MarkDisplayUnbound(const QString &deviceName);
    void CancelDialog();

    // Write-back.
    // The screen units of the canvas that have a row, in the canvas's order,
    // then the records the load left off the canvas, as they were.
    void WriteScreens(QList<Lumo::HSimulativeArea> &records, HD3DDScreenManagement &management,
                      const QList<Lumo::HSimulativeArea> &leftOut);
    // False, with the reason in `reason`, when the project file was not written.
    bool SaveProject(QString *reason);

    // Content preview.
    void PreviewContent();
    void DrawPreviews(const Lumo::HD3DWindows::UnitList &units, const Lumo::DeviceObjectFields &d3d);
    void PreviewUnit(Lumo::IHD3DAreaUnitBase *unit, std::size_t k, Lumo::SimpleVertex (&quad)[4], ID3D11Buffer *vertices,
                     ID3D11Buffer *constants, const Lumo::DeviceObjectFields &d3d);
    // The preview target's pixels; null when they cannot be read.
    QImage ReadPreviewTarget(const Lumo::DeviceObjectFields &d3d);
    // Logs the call that failed and keeps no part of the target.
    bool CreatePreviewTarget(ID3D11Device *device, int width, int height);
    // Red and blue of every 32-bit pixel exchanged: the R8G8B8A8 read-back
    // becomes a 32-bit ARGB picture of the same colours.
    static QImage ConvertBgraToRgba(const QImage &image);
    QSize PreviewSize() const;

    // Window move and resize.
    void RebuildResizeZones();
    void HandleTitleEvent(QEvent *event);
    void HandleHover(QHoverEvent *event);
    void HandlePress(QMouseEvent *event);
    void HandleRelease();

    static constexpr int kResizeZones = 8;
    enum Zone { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    QList<QStandardItem *> displayComboItems_;
    Ui::HScreenManageDialog *ui_;
    HD3DDScreenManagement *mappingManagement_ = nullptr;
    HD3DDScreenManagement layoutManagement_;
    // Move mode of each canvas: press, move and release handlers while on.
    std::array<QMetaObject::Connection, 3> mappingPanConnections_;
    std::array<QMetaObject::Connection, 3> layoutPanConnections_;
    bool mappingPanPressed_ = false;
    bool mappingPanSkip_ = false;
    QPointF mappingPanLast_;
    bool layoutPanPressed_ = false;
    bool layoutPanSkip_ = false;
    QPointF layoutPanLast_;
    QListWidgetItem *portHeadItem_ = nullptr;
    QListWidgetItem *screenHeadItem_ = nullptr;
    // How many canvas widths areas may be dragged over.
    int canvasDesktopCount_ = 20;
    float mappingScale_ = 0.25f;
    int rowHeight_ = 40;
    QSize desktopSize_;
    QString applicationFolder_;
    QString sysConfigFile_;
    QString projectFile_;
    Lumo::HD3DProject project_;
    // The screen records of the last load past the maximum number of screens:
    // not shown, written back unchanged.
    QList<Lumo::HSimulativeArea> mappingLeftOut_;
    QList<Lumo::HSimulativeArea> layoutLeftOut_;
    Lumo::HSysConfigInfo sysConfig_;
    QMenu *standingMenu_ = nullptr;
    HSimulativeStateModel *currentState_ = nullptr;
    HSimulativeStateModel *editState_ = nullptr;
    bool newProject_ = false;
    QString lastName_;
    HScreenAddDialog *screenAddDialog_ = nullptr;
    HScreenSplitDialog screenSplitDialog_{nullptr};
    bool closeAllowed_ = false;
    bool rejectAllowed_ = false;
    // The last write-back could not save the project.
    bool saveFailed_ = false;
    WriteGuard writeGuard_;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> previewTexture_;
    Microsoft::WRL::ComPtr<ID3D11RenderTargetView> previewRtv_;
    Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> previewSrv_;
    QPoint mappingScroll_;
    QPoint layoutScroll_;
    std::array<unsigned char, 8> paletteUse_{};
    int paletteChoice_ = 0;
    bool portsExpanded_ = true;
    bool screensExpanded_ = true;
    bool ctrlHeld_ = false;
    HD3DDScreenManagement *activeManagement_ = nullptr;
    int borderMargin_ = 12;
    bool resizable_ = true;
    bool titleDragging_ = false;
    QPoint dragOffset_;
    QPoint pressPosition_;
    QRect pressGeometry_;
    std::array<bool, kResizeZones> zoneActive_{};
    std::array<QRect, kResizeZones> zones_{};
    bool dragAllowed_ = true;
    QWidget *playoutWindow_ = nullptr;
    QList<FloatingWidget *> floatingLabels_;
    QStringList savedToolTips_;
    QTimer tipTimer_;
    QWidget *raisedDialog_ = nullptr;
    bool skipNextLoad_ = true;
    // The property panel shows a port, not a screen.
    bool panelShowsPort_ = false;
};

template<typename Units>
QString HScreenManageDialog::ValidateName(const QString &name, const Units &units)
{
    const QString text = ValidateNameText(name);
    if (!text.isEmpty())
        return text;
    for (const auto *unit : units) {
        if (static_cast<const HSimulativeStateModel *>(unit->GetState())->name == name)
            return tr("The name already exists.");
    }
    return QString();
}
