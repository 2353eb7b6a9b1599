#pragma once

#include "ZonekitGlobal.h"
#include "areapanels/HPlayListSubImageButton.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class IHAreaPlayState;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class IHSubAreaPlayState;
}
namespace Lumo {
struct IHAreaStateModel;
struct LumoOverlay;
enum class HSourceState : qint32;
}

// The row of one playlist entry in the host's play-state tree, below the row of
// the area that plays the playlist: thumbnail with a play/pause button, name,
// position and duration. A click asks for the entry to be played or paused:
// the playlist plug-in hears it for the entry it is playing, the parent area row
// for any other. Every plug-in's factory makes this class. The row refuses
// deferred deletion: the host deletes it.
class ZONEKIT_EXPORT IHSubAreaPlayState : public QWidget
{
    Q_OBJECT

public:
    explicit IHSubAreaPlayState(QWidget *parent = nullptr);
    // For subclasses with their own form and state records.
    IHSubAreaPlayState(Lumo::LumoOverlay &, QWidget *parent = nullptr);
    ~IHSubAreaPlayState() override;

    // Sets the row up for the entry with the resource file lmprFile.
    virtual void Init(QString lmprFile, QSize rowSize, QSize thumbSize, QString itemId, int durationMs);
    virtual void SetName(QString name);
    virtual void SetPlayDuration(qint64 ms);
    virtual void SetImage(QString path);
    virtual void UpdateUILang();
    virtual int GetIHAreaIndex();
    // The entry row has no context menu: null.
    virtual QMenu *GetIHAreaMenu();
    virtual QString GetName();
    virtual QString ResourceId();
    virtual QString GetResourceLmprFile();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Ignored for a second after the operator's own click, so that the click's
    // state is not overwritten before the playlist has followed it.
    void setImage(HPlayListSubImageButton::HPlayListItemState state);
    // Shows the entry's position; a negative one is ignored. While its source
    // cannot be shown the row says why instead.
    void setPlayingTime(int ms);
    // Whether the entry's source can be shown, as the playlist found it when it
    // last came to the entry.
    void setSourceState(Lumo::HSourceState sourceState);
    // Shows the picture of what the entry plays now, in place of its own.
    void ShowThumbnail(const QString &path);
    // 1 while a click is guarded, else 0.
    int getStatePlayStatus() const { return m_clickGuard; }
    // The tree item of the parent AREA row, not the entry's own item.
    void SetTreeWidgetItem(QTreeWidgetItem *item);
    void SetTreeWidget(QTreeWidget *tree);
    void UpdateDataToArea();
    QString getDurationStr_() const { return m_durationText; }
    // As a click that asks for this entry to play, without touching the button.
    void play();

signals:
    // Nothing in the system connects it.
    void UpdateAreaStateSignal(int id, Lumo::IHAreaStateModel *stateModel);
    // A click on the entry being played, with the button's new state.
    void sigStatusChanged(int status);
    // Declared as the area row's; the entry row never emits it.
    void ContextMenuItemSignal(int id, int cmdType, QString extData, QString uniqId = QStringLiteral(""));

protected:
    virtual void UpdateMenuLang(QMenu *menu);
    virtual void OnInit(QString lmprFile, QSize rowSize, QSize thumbSize);
    virtual void AreaStateChanged(Lumo::IHAreaStateModel *state);

protected slots:
    virtual void AreaStateChangedSlot(int id, Lumo::IHAreaStateModel *state);
    virtual void on_horizontalSlider_sliderPressed();
    virtual void on_horizontalSlider_sliderReleased();
    virtual void on_horizontalSlider_valueChanged(int value);
    virtual void SliderMouseMoveSlot(int ms);
    // The click path of the thumbnail button.
    void playButtonClicked(HPlayListSubImageButton::HPlayListItemState state);

protected:
    std::unique_ptr<Ui::IHSubAreaPlayState> m_ui;
    // Set only by setPlayingTime; a click on a row at 0 goes to the parent area row.
    int m_playingTime = 0;
    std::unique_ptr<Lumo::IHAreaStateModel> m_currentState;
    std::unique_ptr<Lumo::IHAreaStateModel> m_transcriptState;
    int m_clickGuard = 0;
    QString m_name;
    QString m_itemId;
    QString m_resourceLmprFile;
    QString m_resourceId;
    QString m_durationText = QStringLiteral("-:-:-:-");
    bool m_sliderFree = true;
    // Nothing sets it; it feeds the tooltip's last line.
    bool m_circulation = false;
    int m_hoveredPosition = 0;
    QTreeWidgetItem *m_parentTreeItem = nullptr;
    QTreeWidget *m_tree = nullptr;
    Lumo::HSourceState m_sourceState;

private:
    // The area row that the tree shows for the parent item, or null.
    IHAreaPlayState *ParentAreaRow() const;
};
