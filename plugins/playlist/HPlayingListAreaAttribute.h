#pragma once

#include "areapanels/IHAreaAttribute.h"

struct HPlayingListAreaStateModel;
class QDateTime;

// The property panel of a playlist area: the shared panel form with the
// playlist's volume and play duration, on playlist state records. Edits go out
// at once, only from the control holding the focus (the page, layer, revert
// and mode controls any time); a refresh writes only unfocused controls.
class HPlayingListAreaAttribute : public IHAreaAttribute
{
    Q_OBJECT

public:
    explicit HPlayingListAreaAttribute(QWidget *parent = nullptr);

    // The whole current record, playlist fields included.
    Lumo::IHAreaStateModel *GetTranscriptState() override;

protected:
    // The shared controls, then volume and the list's duration; `state` is a playlist record.
    void OnRefreshInfo(QString name, Lumo::IHAreaStateModel *state) override;
    // Ranges, sections and the rows this panel shows or hides; once, at construction.
    virtual void InitControls();

private slots:
    void on_horizontalSliderAttrVolume_valueChanged(int value);
    void on_spinBoxVolume_valueChanged(int value);

private:
    // Overrides of the base's slots, which stay connected by their name there.
    void on_dateTimeEdit_dateTimeChanged(const QDateTime &dateTime) override;
    void on_finishPlayModeCombox_currentIndexChanged(int index) override;
    void on_playModeComBox_currentIndexChanged(int index) override;

    HPlayingListAreaStateModel &Current() const;
};
