#pragma once

#include "IHAreaStateModel.h"
#include "ZonekitGlobal.h"
#include "areapanels/HPlayListSubImageButton.h"
#include "areapanels/MouseRightMenuHandleState.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class HMenu;
class IHAreaAttribute;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class IHAreaPlayState;
}
namespace Lumo {
struct LumoOverlay;
}

// The row of one area in the host's play-state tree: thumbnail with a play/pause
// button, name, duration and progress. It keeps its widgets and its attribute
// panel in step with the engine's states of its area, and turns the operator's
// actions into UpdateAreaStateSignal or ContextMenuItemSignal. A content
// plug-in returns one (or a subclass) from CreateIHAreaPlayState; the host
// calls Init first. The row refuses deferred deletion: the host deletes it.
class ZONEKIT_EXPORT IHAreaPlayState : public QWidget
{
    Q_OBJECT

public:
    explicit IHAreaPlayState(QWidget *parent = nullptr);
    // For subclasses with their own form, state records and panel.
    IHAreaPlayState(Lumo::LumoOverlay &, QWidget *parent = nullptr);
    ~IHAreaPlayState() override;

    // Sets the row up for the area showing the resource file lmprFile.
    virtual void Init(QString lmprFile, QSize rowSize, QSize thumbSize, int areaId, QString uniqId);
    virtual void SetName(QString name);
    virtual void SetAliasName(QString alias);
    virtual QString GetAliasName();
    virtual void SetPlayDuration(qint64 ms);
    virtual void SetImage(QString path);
    virtual bool isChecked();
    virtual void SetChecked(bool checked);
    virtual void UpdateUILang();
    virtual int GetID();
    // The row keeps the panel, also after the host has moved it into its container.
    virtual IHAreaAttribute *GetIHAreaAttribute();
    virtual int GetIHAreaIndex();
    // The context menu, its enabling and check marks brought up to the area's
    // state and to what the clipboard holds.
    virtual QMenu *GetIHAreaMenu(MouseRightMenuHandleState state);
    virtual QString GetName();
    virtual QString ResourceId();
    virtual QString GetResourceLmprFile();
    // Called by SetTreeWidgetItem.
    virtual void initItemConnect();

    bool eventFilter(QObject *watched, QEvent *event) override;

    void UpdateDataToArea();
    void SetTreeWidgetItem(QTreeWidgetItem *item);
    void SetTreeWidget(QTreeWidget *tree);
    // Reports a playlist entry's click: plays or pauses the area at that entry.
    void SetSubItemStatus(const QString &itemId, HPlayListSubImageButton::HPlayListItemState state);
    // Reports a seek inside a playlist entry.
    void SetSubItemProgress(const QString &itemId, qint64 progress);

    // A pixmap of exactly `size` with the image of `path` centred on it. Built-in
    // icons ("./images/...", ":/images/...") sit on `background` in a square box;
    // resource thumbnails sit on transparent in a box of at most 16:9.
    static QPixmap GetThumbnail(const QString &path, const QSize &size, const QColor &background);
    // Shows the SVG file `path` in `label` through its style sheet, fixed to `size`.
    static void SetSvgThumbnail(const QString &path, QLabel *label, const QSize &size, int margin,
                                bool withBackground);

signals:
    void UpdateAreaStateSignal(int id, Lumo::IHAreaStateModel *stateModel, Lumo::IHAreaStateModel *restoreStateModel);
    // The three-argument form sends uniqId "".
    void ContextMenuItemSignal(int id, int cmdType, QString extData, QString uniqId = QStringLiteral(""));
    void UpdateAreaPageIndexSignal(int id, int pageIndex);
    // For hosts and subclasses; the row never emits it.
    void sigSubTreeWidgetInitFinish();

protected:
    // Re-translates one menu and the menus its entries name.
    virtual void UpdateMenuLang(QMenu *menu);
    virtual void OnInit(QString lmprFile, QSize rowSize, QSize thumbSize);
    // Brings the widgets up to a state of the row's area.
    virtual void AreaStateChanged(Lumo::IHAreaStateModel *newState, Lumo::IHAreaStateModel *oldState);
    virtual void StartPause_clicked();

protected slots:
    // id: the newly selected area, 0 for none.
    virtual void SelectedAreaStateChangedSlot(int id);
    virtual void AreaStateChangedSlot(int id, Lumo::IHAreaStateModel *stateModel,
                                      Lumo::IHAreaStateModel *restoreStateModel);
    virtual void on_horizontalSlider_sliderPressed();
    virtual void on_horizontalSlider_sliderReleased();
    virtual void on_horizontalSlider_valueChanged(int value);
    // Fed by a slider's SliderMouseMoveSignal: the tooltip names the hovered place.
    virtual void SliderMouseMoveSlot(int ms);

protected:
    std::unique_ptr<Ui::IHAreaPlayState> m_ui;
    std::unique_ptr<HMenu> m_contextMenu;
    // Entries of the context menu that the row and its subclasses reach.
    QAction *m_lockAction = nullptr;
    QAction *m_newPlanAction = nullptr;
    QAction *m_reloadAction = nullptr;
    QAction *m_muteAction = nullptr;
    QAction *m_locateAction = nullptr;
    QAction *m_keepRatioAction = nullptr;
    QAction *m_disableStretchAction = nullptr;
    QAction *m_copyAllAction = nullptr;
    QAction *m_copyBasicAction = nullptr;
    QAction *m_copyColorAction = nullptr;
    QAction *m_pastePropertiesAction = nullptr;
    QAction *m_pasteAction = nullptr;
    HMenu *m_layerMenu = nullptr;
    HMenu *m_copyMenu = nullptr;
    QActionGroup *m_copyGroup = nullptr;
    // The host may delete the panel with its container; the row deletes it only while it exists.
    QPointer<IHAreaAttribute> m_attribute;
    // Subclasses built through the overlay constructor set these three.
    std::unique_ptr<Lumo::IHAreaStateModel> m_currentState;
    std::unique_ptr<Lumo::IHAreaStateModel> m_transcriptState;
    std::unique_ptr<Lumo::IHAreaStateModel> m_restoreState;
    QString m_name = QStringLiteral("");
    QString m_aliasName;
    int m_areaId = 0;
    QString m_uniqId;
    QString m_resourceLmprFile;
    QString m_resourceId;
    QString m_durationText = QStringLiteral("-:-:-:-");
    // False while the operator holds the progress slider.
    bool m_sliderFree = true;
    // Nothing sets it; it feeds the tooltip's last line.
    bool m_circulation = false;
    QTreeWidgetItem *m_treeItem = nullptr;
    QTreeWidget *m_treeWidget = nullptr;

    // The selected area of the canvas, shared by every row; 0 for none.
    static int s_selectedAreaId;

private:
    // The time text for the slider at ms, or what keeps the source from playing.
    void ShowPlayed(int ms);
    void BuildContextMenu();
    // An entry sending one command; uniqId is "" or the row's unique id.
    QAction *AddCommand(QMenu *menu, const char *text, int cmdType, const QString &extData, bool withUniqueId);
    // The panel's layer buttons become the menu's layer commands.
    void RelayLayerAction(int id, int action);
};
