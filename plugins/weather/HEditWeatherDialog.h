#pragma once

#include "CityEntry.h"
#include "HBaseDialog.h"
#include "generators/HWeatherServiceSettings.h"
#include "resources/HWeatherResourceFile.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

#include <memory>

class HCreateImgWeatherDialog;
class HPreviewDelay;
class ImageUnderlineButton;
class QCheckBox;
class QCompleter;
class QLineEdit;
class QModelIndex;
class QNetworkAccessManager;
class QNetworkReply;
class QToolButton;
namespace Ui {
class HEditWeatherDialog;
}

// The settings dialog of a weather resource: the city (found in the local city
// lists or by the online city search), the weather lines and their captions,
// font, colours and layout, with a live preview painted by a weather generator
// of its own. It edits a working copy of the record, which the caller takes
// after OK and saves; it saves nothing itself. Results: OK 1, Cancel -1, the
// title bar's close 0.
class HEditWeatherDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditWeatherDialog(QWidget *parent = nullptr);
    ~HEditWeatherDialog() override;

    // Copies the record into the working copy, fills the controls from it
    // (empty city and captions get their defaults) and binds the preview. A
    // new resource (`edit` false) is named tr("Weather"); an edited one keeps its name.
    void LoadResource(Lumo::HWeatherResourceFile *record, bool edit);
    // The working copy: what the caller saves after OK.
    Lumo::HWeatherResourceFile *GetResourceFile();

    // City search.
    void LoadCityLists();
    void BuildCityCompleter(const QList<CityEntry> &onlineEntries);
    // The "id=" of the city search: this installation's identifier, never a
    // real hardware address.
    QString GetMacAddresses();
    // Sends the signed search; a search still running is cancelled first.
    void SearchCityOnline(const QString &keyword);

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_comboBoxFontSize_currentIndexChanged(const QString &text);
    void on_fontComboBox_currentIndexChanged(const QString &text);
    void on_multiLineCheckBox_clicked(bool checked);
    void on_toolButtonSelectColor_clicked();
    void on_toolButtonBGColor_clicked();
    void on_toolButtonClearBG_clicked();
    void on_toolButtonBold_clicked();
    void on_toolButtonItalics_clicked();
    void on_toolButtonUnderline_clicked();
    void on_ClearCustomName_clicked();
    void on_toolButtonSearch_clicked();
    void on_lineEditSearchKeyWord_returnPressed();
    void TimeoutGetWeatherDataSlot();
    void UpdateImageDataSlot(const QPixmap &pixmap);
    void RequestV3Finish();
    void RequestGetError();
    void TreeViewPressedSlot(const QModelIndex &index);

private:
    // One weather line's controls and the record fields they edit.
    struct Line {
        QCheckBox *box;
        QLineEdit *caption;
        bool Lumo::HWeatherResourceFileDetailData::*selected;
        QString Lumo::HWeatherResourceFileDetailData::*fixedText;
        QString defaultText;
    };

    void ConnectControls();
    void ConnectLine(const Line &line);
    void FillControls();
    void ToggleFontStyle(QToolButton *button, bool Lumo::HWeatherResourceFileDetailData::*flag,
                         void (QFont::*apply)(bool));
    void PickColour(QColor Lumo::HWeatherResourceFileDetailData::*colour, ImageUnderlineButton *button);
    void LineSelectionChanged(const Line &line);
    void UpdateResolution();
    void Commit();
    void RestartPreview();
    // Searches the typed keyword, or says why a search cannot run.
    void SearchTyped();
    // A row of the city drop-down is shown highlighted.
    bool RowHighlighted() const;
    void TellSearchCannotRun(const QString &missingSetting);
    QList<Line> Lines() const;

    std::unique_ptr<Ui::HEditWeatherDialog> ui;
    Lumo::HWeatherResourceFile working;
    QList<CityEntry> localCities;
    Lumo::HWeatherServiceSettings service;
    QNetworkAccessManager *network = nullptr;
    QPointer<QNetworkReply> searchReply;
    QCompleter *completer = nullptr;
    std::unique_ptr<HCreateImgWeatherDialog> preview;
    HPreviewDelay *previewDelay = nullptr;
    bool loaded = false;
};
