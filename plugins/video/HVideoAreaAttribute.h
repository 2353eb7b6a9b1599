#pragma once

#include "areapanels/IHAreaAttribute.h"

#include <QFuture>

namespace Lumo {
struct HVideoAreaStateModel;
}

// The property panel of a video area: the shared panel form with the area's
// volume (and muting), a third play mode that repeats the content a number of
// times, and the duration rules of the video kinds. Edits go out at once from
// the control holding the focus; a refresh writes only unfocused controls.
class HVideoAreaAttribute : public IHAreaAttribute
{
    Q_OBJECT

public:
    explicit HVideoAreaAttribute(QWidget *parent = nullptr);
    ~HVideoAreaAttribute() override;

    // The whole current record, video fields included.
    Lumo::IHAreaStateModel *GetTranscriptState() override;
    // Mutes the area, keeping its volume for the unmute, or gives it back.
    void SwitchMute();
    bool IsMute() const;
    // Calls the base's colour revert; nothing in the program calls it.
    virtual void RestoreDefaultState();

protected:
    // The shared controls, the volume, the play setting once, the repeat count;
    // `state` is a video record.
    void OnRefreshInfo(QString name, Lumo::IHAreaStateModel *state) override;
    void OnUpdateUILang() override;
    // The play setting is taken once, by OnRefreshInfo.
    void RefreshPlaySetting(const Lumo::IHAreaStateModel &, const Lumo::IHAreaStateModel &) override;
    // The one send that leaves from the global thread pool.
    void SendPlayModeChange() override;
    double DurationFallback() const override;
    // Ranges, section texts and the rows the panel hides; once, at construction.
    virtual void InitAttribute();

private slots:
    void on_horizontalSliderAttrVolume_valueChanged(int value);
    void on_spinBoxVolume_valueChanged(int value);
    void on_spinBoxTimes_valueChanged(int value);

private:
    void on_dateTimeEdit_dateTimeChanged(const QDateTime &dateTime) override;

    Lumo::HVideoAreaStateModel &Current() const;
    Lumo::HVideoAreaStateModel &Transcript();
    // Live sources cannot be repeated: their play-mode box loses "Repeat Count".
    void DropRepeatCountForLiveSources(int subType);
    void InitPlaySetting(const Lumo::HVideoAreaStateModel &state, double oldMediaDuration);
    // The duration editor's first value.
    qint64 ShownDuration(const Lumo::HVideoAreaStateModel &state) const;
    // A desktop capture or a capture device, whatever its name: its typed
    // duration is not cut to the content's length.
    bool CapturesLive() const;
    void ShowDuration(qint64 ms);

    bool m_muted = false;
    QFuture<void> m_playModeSend;
};
