#pragma once

#include "HPlayingListAreaPlayStateForm.h"

#include "areapanels/IHAreaPlayState.h"

#include <QIcon>

struct HPlayingListAreaStateModel;
class IHSubAreaPlayState;

// The row of a playlist area in the host's play-state tree: name, position and
// duration, a thumbnail that plays and pauses, a seek slider and an expand
// button over the host's item rows, one per entry. It mirrors the area's state,
// sends pause, play and seeks, and marks the playing entry's item row.
class HPlayingListAreaPlayState : public IHAreaPlayState
{
    Q_OBJECT

public:
    explicit HPlayingListAreaPlayState(QWidget *parent = nullptr);

    // Shows the name, elided; GetName keeps the resource's name.
    void SetName(QString name) override;
    void SetAliasName(QString alias) override;
    void SetPlayDuration(qint64 ms) override;
    bool isChecked() override;
    void SetChecked(bool checked) override;
    // The base menu with "Keep ratio" disabled.
    QMenu *GetIHAreaMenu(MouseRightMenuHandleState state) override;
    // A click on the playing entry's item row pauses or plays the area.
    void initItemConnect() override;

protected:
    void OnInit(QString lmprFile, QSize rowSize, QSize thumbSize) override;
    void AreaStateChanged(Lumo::IHAreaStateModel *newState, Lumo::IHAreaStateModel *oldState) override;
    void StartPause_clicked() override;
    // Slots of the base, connected by name once there: a seek when the slider,
    // holding the focus, was let go away from the progress.
    void on_horizontalSlider_sliderReleased() override;
    void on_horizontalSlider_valueChanged(int value) override;

protected slots:
    void on_expandToolBtn_released();

private:
    HPlayingListAreaStateModel &Current() const;
    HPlayingListAreaStateModel &Transcript() const;
    void ShowName(const QString &name);
    void ShowPosition(int ms);
    void ShowThumbnail(const QString &path);
    struct ItemRow {
        IHSubAreaPlayState *widget;
        QString id;
        // The entry's position in the list.
        int position;
    };
    // Each item row with its entry id; rows without a widget are left out.
    QList<ItemRow> ItemRows() const;
    void UpdateItemRows(const HPlayingListAreaStateModel &state);
    void StopItemRows();

    HPlayingListAreaPlayStateForm form;
    int durationMs = 0;
    QIcon expandIcon;
    QIcon hideIcon;
};
