#pragma once

#include "IHAreaStateModel.h"
#include "ZonekitGlobal.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <memory>

class QDateTime;
class QTime;
class QSpinBox;
class QToolButton;
namespace Ui {
class IHAreaAttribute;
}
namespace Lumo {
struct LumoOverlay;
}

// The property panel of one area. It shows the area's state and turns each edit
// of the operator into a state update; the engine's answer comes back through
// RefreshInfo. An edit handler sends only while its control has keyboard focus,
// and a refresh writes only controls without it, so the two never fight.
// Every update carries the panel's transcript and its restore copy, which the
// panel reuses for its next edit.
class ZONEKIT_EXPORT IHAreaAttribute : public QWidget
{
    Q_OBJECT

public:
    explicit IHAreaAttribute(QWidget *parent = nullptr);
    // For subclasses that bring their own form and their own three state records.
    IHAreaAttribute(Lumo::LumoOverlay &, QWidget *parent = nullptr);
    ~IHAreaAttribute() override;

    // The transcript, brought up to the current copy first.
    virtual Lumo::IHAreaStateModel *GetTranscriptState();
    // Fixes the revert snapshot at the first state, then shows `state`.
    virtual void RefreshInfo(QString name, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *restoreState);
    virtual void UpdateUILang();
    // Commits the alias typed into the alias field.
    virtual void UpdateAliasName();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void UpdateAreaStateSignal(int id, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *restoreState);
    // action: 3 to the top, 4 to the bottom, 5 up one level, 6 down one level.
    void UpdateAreaLayerSignal(int id, int action);
    // page counts from 1.
    void UpdateAreaPageIndexSignal(int id, int page);
    void sigAliasNameChanged(QString alias);

protected:
    virtual void OnUpdateUILang();
    virtual void UpdateDataToArea();
    virtual void OnRefreshInfo(QString name, Lumo::IHAreaStateModel *state);
    // Full opacity and neutral colours; subclasses call it.
    virtual void RestoreState();

    void Init();
    // Sets the shared form up on the panel (its slots connect by name) with a
    // styled background; for subclasses built through the overlay constructor
    // that show the shared form with records of their own.
    void BuildSharedForm();
    // The section headers' texts and the tool tips of the revert and layer
    // buttons, translated in `context`.
    void ApplySectionTexts(const char *context);
    // The play-setting part of a refresh: the duration editor and, once, the
    // end mode the area plays with.
    virtual void RefreshPlaySetting(const Lumo::IHAreaStateModel &current, const Lumo::IHAreaStateModel &old);
    // Sends the transcript after a change of play mode.
    virtual void SendPlayModeChange();
    // What the duration editor falls back to when it holds no time.
    virtual double DurationFallback() const;
    // Writes the transcript's duration from the editor when it differs from the current one.
    void ApplyDurationField(Lumo::IHAreaStateModel &transcript);
    // A time of the duration editor in milliseconds, whole seconds only.
    static int DurationMs(const QTime &time);

    // For kinds whose records carry an area volume (a `volume` field): the
    // slider, then the spin box, each unless it has the focus.
    void ShowVolume(int volume);
    // An operator's volume edit of a new value goes out on the kind's record.
    template<class Record>
    void EditVolume(const QWidget *control, int value)
    {
        if (!control->hasFocus() || value == static_cast<const Record &>(*m_currentState).volume)
            return;
        static_cast<Record *>(GetTranscriptState())->volume = value;
        UpdateDataToArea();
    }

    template<class Control>
    Control *Find(const char *name) const
    {
        return findChild<Control *>(QLatin1String(name));
    }

    std::unique_ptr<Ui::IHAreaAttribute> m_ui;
    QString m_shownName;
    // Subclasses built through the overlay constructor set these three.
    std::unique_ptr<Lumo::IHAreaStateModel> m_currentState;
    std::unique_ptr<Lumo::IHAreaStateModel> m_transcriptState;
    Lumo::IHAreaStateModel m_revertSnapshot;
    bool m_snapshotTaken = false;
    std::unique_ptr<Lumo::IHAreaStateModel> m_restoreState;
    qint32 m_lastPage = 0;
    QIcon m_foldIcon;
    QIcon m_expandIcon;
    bool m_basicSectionOpen = false;
    bool m_playSectionOpen = false;
    bool m_colorSectionOpen = false;
    bool m_finishModeSynced = false;

private slots:
    virtual void on_toolButtonLockSize_clicked();
    virtual void on_spinBoxRotate_valueChanged(int value);
    virtual void on_offsetX_valueChanged(int value);
    virtual void on_offsetY_valueChanged(int value);
    virtual void on_width_valueChanged(int value);
    virtual void on_height_valueChanged(int value);
    virtual void on_dateTimeEdit_dateTimeChanged(const QDateTime &dateTime);
    virtual void on_spinBoxTailorUp_valueChanged(int value);
    virtual void on_spinBoxTailorDown_valueChanged(int value);
    virtual void on_spinBoxTailorLeft_valueChanged(int value);
    virtual void on_spinBoxTailorRight_valueChanged(int value);
    virtual void on_horizontalSliderLuminance_valueChanged(int value);
    virtual void on_horizontalSliderSaturation_valueChanged(int value);
    virtual void on_horizontalSliderContrast_valueChanged(int value);
    virtual void on_horizontalSliderAlpha_valueChanged(int value);
    virtual void on_horizontalSliderFeather_valueChanged(int value);
    virtual void on_spinBoxLuminance_valueChanged(int value);
    virtual void on_spinBoxSaturation_valueChanged(int value);
    virtual void on_spinBoxContrast_valueChanged(int value);
    virtual void on_spinBoxAlpha_valueChanged(int value);
    virtual void on_spinBoxFeather_valueChanged(int value);
    virtual void on_checkBoxColorReverse_clicked(bool checked);
    virtual void on_nextPageButton_clicked();
    virtual void on_prePageButton_clicked();
    virtual void on_playModeToolBtn_clicked();
    virtual void on_basicParamToolBtn_clicked();
    virtual void on_colorAdjustToolBtn_clicked();
    virtual void on_upZOrderBtn_released();
    virtual void on_downZOrderBtn_released();
    virtual void on_topZOrderBtn_released();
    virtual void on_bottomZOrderBtn_released();
    virtual void on_basicAttrResetToolBtn_released();
    virtual void on_colorAttrResetToolBtn_released();
    // Subclass forms reach these two by name as well; they work on this form only.
    void on_pageNumCheckBox_clicked(bool checked);
    void on_skipPageEdit_textChanged(const QString &text);
    virtual void on_finishPlayModeCombox_currentIndexChanged(int index);
    virtual void on_playModeComBox_currentIndexChanged(int index);

private:
    // The shared shape of the edit handlers: only from the operator, only a new value.
    void EditField(const QWidget *control, qint32 Lumo::IHAreaStateModel::*field, int value);
    // A size edit, held between 1 and the canvas's largest size, that keeps some
    // of the area on the canvas (offset: the field's axis position).
    void EditSize(QSpinBox *control, qint32 Lumo::IHAreaStateModel::*field, int value, int largest, int offset);
    // A position edit, refused unless some of the area stays on the canvas.
    void EditPosition(QSpinBox *control, qint32 Lumo::IHAreaStateModel::*field, int value, int lower, int upper);
    // Focused, or confirming its entry as its focus leaves.
    bool FromOperator(const QWidget *control) const;
    // Position and size take an entry once it is confirmed (Return or leaving
    // the field), so no half-typed number moves or sizes the area.
    void ConfirmGeometryEntries();
    void EditCrop(QSpinBox *control, int value, const QSpinBox *opposite, int bound, LONG RECT::*edge);
    void EditAlpha(const QWidget *control, int value);
    void ToggleSection(bool &open, QToolButton *header, QWidget *section);

    // The geometry field whose entry is being confirmed as it loses focus.
    const QObject *m_confirmingField = nullptr;
};
