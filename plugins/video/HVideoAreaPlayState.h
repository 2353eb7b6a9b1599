#pragma once

#include "HVideoAreaPlayStateForm.h"

#include "areapanels/IHAreaPlayState.h"

namespace Lumo {
struct HVideoAreaStateModel;
}

// The row of a video area in the host's play-state tree: thumbnail with a
// play/pause button, name, position and length, and a seek slider. It follows
// the area's state as the engine reports it and sends play, pause and seeks.
class HVideoAreaPlayState : public IHAreaPlayState
{
    Q_OBJECT

public:
    explicit HVideoAreaPlayState(QWidget *parent = nullptr);
    ~HVideoAreaPlayState() override;

    void SetName(QString name) override;
    void SetAliasName(QString alias) override;
    void SetPlayDuration(qint64 ms) override;
    bool isChecked() override;
    void SetChecked(bool checked) override;
    // The time text too: it may say what keeps the source from playing.
    void UpdateUILang() override;

protected:
    void OnInit(QString lmprFile, QSize rowSize, QSize thumbSize) override;
    void AreaStateChanged(Lumo::IHAreaStateModel *newState, Lumo::IHAreaStateModel *oldState) override;
    void StartPause_clicked() override;
    // While the handle is held, a seek leaves at most once per 600 ms of travel
    // from the press point, and a longer jump at once.
    void on_horizontalSlider_valueChanged(int value) override;
    // Takes the slider's value at a press as the point seeks are measured from.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Lumo::HVideoAreaStateModel &Current() const;
    Lumo::HVideoAreaStateModel &Transcript() const;
    void ShowName(const QString &name);
    void ShowPosition(int ms);
    void ShowThumbnail(const QString &thumbnail, const QString &file, int subType, const QSize &thumbSize);
    void Seek(int value);

    HVideoAreaPlayStateForm form;
    int lastSliderValue = 0;
    int pressSliderValue = 0;
};
