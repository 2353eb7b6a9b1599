/*
 * Edits a weather record through a copy, working, and shows a live preview of it. LoadResource
 * copies the record, fills the controls and starts the preview; the slots then write each change
 * into working and restart a delay, after which the preview is initialised again. The flag loaded
 * guards most slots while the controls are being filled. OK gathers the line settings and the
 * picture size through Commit before closing, so GetResourceFile then gives the finished record.
 */
#include "HEditWeatherDialog.h"

#include "HDialogForm.h"
#include "generators/HCreateImgWeatherDialog.h"
#include "ui_HEditWeatherDialog.h"
#include "widgets/HColorPick.h"
#include "widgets/HPreviewDelay.h"

#include <QFontMetrics>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using Lumo::HWeatherResourceFileDetailData;

namespace {

const int previewDelayMs = 2000;
const char thumbnail[] = "./images/new/resources_type_weather.svg";
const char styleProperty[] = "customerProperty";

} // namespace

HEditWeatherDialog::HEditWeatherDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HEditWeatherDialog>())
    , service(Lumo::HWeatherServiceSettings::Read())
{
    InstallForm(this, *ui);
    SetTitle(tr("Weather"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The dialog is fixed at the size it has once the form is installed.
    setFixedSize(size());
    for (int size = 6; size <= 99; ++size)
        ui->comboBoxFontSize->addItem(QString::number(size));
    ui->fontComboBox->setEditable(false);
    network = new QNetworkAccessManager(this);
    LoadCityLists();
    BuildCityCompleter({});
    // Comes last so that the connections made there do not see the changes caused by filling the
    // font sizes.
    ConnectControls();
}

HEditWeatherDialog::~HEditWeatherDialog()
{
    // The network manager goes with the base's children, after this part of
    // the dialog: a search ending then must not reach it.
    if (searchReply)
        searchReply->disconnect(this);
}

// Can be called again on the same dialog: the preview and its delay are made once and reused. A
// null record leaves working as it was.
void HEditWeatherDialog::LoadResource(Lumo::HWeatherResourceFile *record, bool edit)
{
    // Filling the font boxes fires their change signals; with the flag down those slots return
    // without writing back to working.
    loaded = false;
    if (record)
        working = *record;
    // The dialog shows no name: a new resource is named after its kind, an
    // edited one keeps the name the operator may have given it in the library.
    if (!edit)
        working.name = tr("Weather");
    FillControls();
    loaded = true;
    if (!preview)
        preview = std::make_unique<HCreateImgWeatherDialog>(nullptr);
    // Removes the connection of an earlier call, since a second one would deliver each picture
    // twice.
    disconnect(preview.get(), &HCreateImgWeatherDialog::UpdateImageDataSingal, this,
               &HEditWeatherDialog::UpdateImageDataSlot);
    connect(preview.get(), &HCreateImgWeatherDialog::UpdateImageDataSingal, this,
            &HEditWeatherDialog::UpdateImageDataSlot, Qt::QueuedConnection);
    // The generator gets the dialog's copy, not the caller's record, so the preview shows edits
    // that are not yet accepted.
    preview->Init(&working, false);
    if (!previewDelay) {
        previewDelay = new HPreviewDelay(previewDelayMs, this);
        connect(previewDelay, &HPreviewDelay::Elapsed, this, &HEditWeatherDialog::TimeoutGetWeatherDataSlot);
    }
}

Lumo::HWeatherResourceFile *HEditWeatherDialog::GetResourceFile()
{
    return &working;
}

void HEditWeatherDialog::on_pushButtonOk_clicked()
{
    if (!loaded)
        return;
    // Must run before accept, because the caller may read the record as soon as the dialog closes.
    Commit();
    accept();
}

void HEditWeatherDialog::on_pushButtonCancel_clicked()
{
    // Closes with -1, which differs from both of QDialog's own results, 0 for rejected and 1 for
    // accepted.
    if (loaded)
        done(-1);
}

void HEditWeatherDialog::on_comboBoxFontSize_currentIndexChanged(const QString &text)
{
    if (!loaded)
        return;
    const int pointSize = text.toInt();
    // Text that is not a number converts to 0, and QFont accepts only sizes above zero.
    if (pointSize <= 0)
        return;
    working.data.selectedFont.setPointSize(pointSize);
    RestartPreview();
}

void HEditWeatherDialog::on_fontComboBox_currentIndexChanged(const QString &text)
{
    if (!loaded || text.isEmpty())
        return;
    working.data.selectedFont.setFamily(text);
    RestartPreview();
}

void HEditWeatherDialog::on_multiLineCheckBox_clicked(bool checked)
{
    if (!loaded)
        return;
    working.data.multiLineChecked = checked;
    RestartPreview();
}

void HEditWeatherDialog::on_toolButtonSelectColor_clicked()
{
    PickColour(&HWeatherResourceFileDetailData::selectTextColor, ui->toolButtonSelectColor);
}

void HEditWeatherDialog::on_toolButtonBGColor_clicked()
{
    PickColour(&HWeatherResourceFileDetailData::selectBgColor, ui->toolButtonBGColor);
}

void HEditWeatherDialog::on_toolButtonClearBG_clicked()
{
    if (!loaded)
        return;
    // Clearing means a fully transparent black. The colour is still valid, so FillControls shows
    // it when the record is loaded again.
    working.data.selectBgColor = QColor(0, 0, 0, 0);
    ui->toolButtonBGColor->SetColor(working.data.selectBgColor);
    RestartPreview();
}

void HEditWeatherDialog::on_toolButtonBold_clicked()
{
    ToggleFontStyle(ui->toolButtonBold, &HWeatherResourceFileDetailData::selectBold, &QFont::setBold);
}

void HEditWeatherDialog::on_toolButtonItalics_clicked()
{
    ToggleFontStyle(ui->toolButtonItalics, &HWeatherResourceFileDetailData::selectItalic, &QFont::setItalic);
}

void HEditWeatherDialog::on_toolButtonUnderline_clicked()
{
    ToggleFontStyle(ui->toolButtonUnderline, &HWeatherResourceFileDetailData::selectUnderline, &QFont::setUnderline);
}

void HEditWeatherDialog::on_ClearCustomName_clicked()
{
    ui->CustomName->clear();
}

void HEditWeatherDialog::TimeoutGetWeatherDataSlot()
{
    // Runs when the delay elapses and hands the edited copy to the preview once more.
    if (loaded && preview)
        preview->Init(&working, false);
}

void HEditWeatherDialog::UpdateImageDataSlot(const QPixmap &pixmap)
{
    // A null picture is ignored, so the last good preview stays visible.
    if (!pixmap.isNull())
        ui->labelImg->setPixmap(pixmap);
}

void HEditWeatherDialog::ConnectControls()
{
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HEditWeatherDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HEditWeatherDialog::on_pushButtonCancel_clicked);
    connect(ui->comboBoxFontSize, &QComboBox::currentTextChanged, this,
            &HEditWeatherDialog::on_comboBoxFontSize_currentIndexChanged);
    connect(ui->fontComboBox, &QComboBox::currentTextChanged, this,
            &HEditWeatherDialog::on_fontComboBox_currentIndexChanged);
    connect(ui->multiLineCheckBox, &QCheckBox::clicked, this, &HEditWeatherDialog::on_multiLineCheckBox_clicked);
    connect(ui->toolButtonSelectColor, &QPushButton::clicked, this,
            &HEditWeatherDialog::on_toolButtonSelectColor_clicked);
    connect(ui->toolButtonBGColor, &QPushButton::clicked, this, &HEditWeatherDialog::on_toolButtonBGColor_clicked);
    connect(ui->toolButtonClearBG, &QToolButton::clicked, this, &HEditWeatherDialog::on_toolButtonClearBG_clicked);
    connect(ui->toolButtonBold, &QToolButton::clicked, this, &HEditWeatherDialog::on_toolButtonBold_clicked);
    connect(ui->toolButtonItalics, &QToolButton::clicked, this, &HEditWeatherDialog::on_toolButtonItalics_clicked);
    connect(ui->toolButtonUnderline, &QToolButton::clicked, this,
            &HEditWeatherDialog::on_toolButtonUnderline_clicked);
    connect(ui->ClearCustomName, &QToolButton::clicked, this, &HEditWeatherDialog::on_ClearCustomName_clicked);
    connect(ui->toolButtonSearch, &QToolButton::clicked, this, &HEditWeatherDialog::on_toolButtonSearch_clicked);
    connect(ui->lineEditSearchKeyWord, &QLineEdit::returnPressed, this,
            &HEditWeatherDialog::on_lineEditSearchKeyWord_returnPressed);
    for (const Line &line : Lines())
        ConnectLine(line);
}

// The line boxes react to clicks only, which filling the form never makes; the
// caption fields store what they show at once, even while the form is filled.
void HEditWeatherDialog::ConnectLine(const Line &line)
{
    // Both lambdas copy the line: the list it comes from is a temporary that is gone once
    // ConnectControls has finished its loop.
    connect(line.box, &QCheckBox::clicked, this, [this, line] { LineSelectionChanged(line); });
    connect(line.caption, &QLineEdit::textChanged, this, [this, line](const QString &text) {
        working.data.*line.fixedText = text;
        RestartPreview();
    });
}

void HEditWeatherDialog::FillControls()
{
    auto &data = working.data;
    // A record without a city gets the default name and, separately below, the default area id.
    // Both are written into working, so they are kept even if the operator changes nothing.
    if (data.AreaName.isEmpty())
        data.AreaName = tr("Beijing");
    ui->lineEditSearchKeyWord->setText(data.AreaName);
    ui->CustomName->setText(data.AreaName);
    if (data.AreaId.isEmpty())
        data.AreaId = tr("CH101010100");
    ui->fontComboBox->setCurrentFont(data.selectedFont);
    ui->comboBoxFontSize->setCurrentText(QString::number(data.selectedFont.pointSize()));
    if (data.selectTextColor.isValid())
        ui->toolButtonSelectColor->SetColor(data.selectTextColor);
    if (data.selectBgColor.isValid())
        ui->toolButtonBGColor->SetColor(data.selectBgColor);
    const std::pair<QToolButton *, bool> styles[] = {
        {ui->toolButtonBold, data.selectBold}, {ui->toolButtonItalics, data.selectItalic},
        {ui->toolButtonUnderline, data.selectUnderline}};
    for (const auto &style : styles) {
        style.first->setChecked(style.second);
        // ToggleFontStyle reads the state from this property, so it has to be set together with
        // the checked look.
        style.first->setProperty(styleProperty, style.second);
    }
    ui->multiLineCheckBox->setChecked(data.multiLineChecked);
    for (const Line &line : Lines()) {
        line.box->setChecked(data.*line.selected);
        const QString caption = data.*line.fixedText;
        // An empty caption shows its default text, which the text-changed connection then stores
        // in working.
        line.caption->setText(caption.isEmpty() ? line.defaultText : caption);
    }
}

// One routine serves bold, italic and underline; the member pointers choose the record's flag and
// the matching QFont setter.
void HEditWeatherDialog::ToggleFontStyle(QToolButton *button, bool HWeatherResourceFileDetailData::*flag,
                                         void (QFont::*apply)(bool))
{
    if (!loaded)
        return;
    // The old state comes from the property because a click may already have flipped the button's
    // own checked state. A stored false turns into true, which then goes to the font, the flag,
    // the button and the property.
    const bool on = !button->property(styleProperty).toBool();
    (working.data.selectedFont.*apply)(on);
    working.data.*flag = on;
    button->setChecked(on);
    button->setProperty(styleProperty, on);
    RestartPreview();
}

void HEditWeatherDialog::PickColour(QColor HWeatherResourceFileDetailData::*colour, ImageUnderlineButton *button)
{
    if (!loaded)
        return;
    const QColor chosen = HColorPick::Pick(Qt::white, this, tr("Color Editor"));
    // An invalid colour means nothing was chosen, so the old one stays; the preview is restarted
    // either way.
    if (chosen.isValid()) {
        working.data.*colour = chosen;
        button->SetColor(chosen);
    }
    RestartPreview();
}

void HEditWeatherDialog::LineSelectionChanged(const Line &line)
{
    working.data.*line.selected = line.box->isChecked();
    // Ticking a line changes the picture's size at once. Font, caption and multi-line changes only
    // restart the preview, and their effect on the stored size is worked out here or in Commit.
    UpdateResolution();
    working.data.thumbnail = thumbnail;
    RestartPreview();
}

// The picture's size, estimated from sample lines in the record's font; the
// stored size is twice the estimate.
void HEditWeatherDialog::UpdateResolution()
{
    const QFontMetrics metrics(working.data.selectedFont);
    const QString celsius = QStringLiteral("\u2103");
    const QString samples[] = {
        "xxxxxxxxx  sunny  2020-01-01",
        working.data.temptureFixedText + " xx" + celsius + QStringLiteral("\uFF5E") + "xx" + celsius,
        working.data.windForceFixedText + " North Wind 1Level",
        working.data.humidityFixedText + " xx%",
        working.data.PMFixedText + " xx ug^3",
        working.data.airQualityFixedText + " good",
    };
    // Follows the order of samples, which differs from that of Lines: wind force comes before
    // humidity. The first sample has no check box and is always counted.
    const bool counted[] = {true,
                            ui->temptureCheckBox->isChecked(),
                            ui->windForceCheckBox->isChecked(),
                            ui->humidityCheckBox->isChecked(),
                            ui->pmCheckBox->isChecked(),
                            ui->airQualityCheckBox->isChecked()};
    int singleWidth = 0;
    int multiWidth = 0;
    int lines = 0;
    for (int i = 0; i < 6; ++i) {
        const int width = metrics.horizontalAdvance(samples[i]);
        multiWidth = qMax(multiWidth, width);
        if (counted[i]) {
            singleWidth += width;
            ++lines;
        }
    }
    const bool multiLine = ui->multiLineCheckBox->isChecked();
    const int width = multiLine ? multiWidth : (singleWidth == 0 ? 100 : singleWidth);
    // With multi-line on and three boxes ticked, lines is 4, counting the sample without a box, so
    // the estimate is four text rows. With multi-line off it is one.
    const int height = metrics.height() * (multiLine ? lines : 1);
    working.data.resolutionWidth = width;
    working.data.resolutionHeight = 2 * height;
}

void HEditWeatherDialog::Commit()
{
    for (const Line &line : Lines()) {
        working.data.*line.selected = line.box->isChecked();
        working.data.*line.fixedText = line.caption->text();
    }
    // Has to follow the loop, because the samples it measures take their captions from working.
    UpdateResolution();
    working.data.thumbnail = thumbnail;
}

void HEditWeatherDialog::RestartPreview()
{
    // The delay does not exist yet while the first LoadResource fills the captions, so those
    // changes start nothing.
    if (previewDelay)
        previewDelay->Restart();
}

QList<HEditWeatherDialog::Line> HEditWeatherDialog::Lines() const
{
    using Data = HWeatherResourceFileDetailData;
    // Each row ties a check box and a caption field to the record's flag, its text and the default
    // caption. Connecting, filling and committing all loop over these rows, but UpdateResolution
    // keeps lists of its own, so a new line has to be added there too.
    return {
        {ui->temptureCheckBox, ui->temptureLineEdit, &Data::selectTempture, &Data::temptureFixedText, tr("Tempture: ")},
        {ui->humidityCheckBox, ui->humidityLineEdit, &Data::selectHumidity, &Data::humidityFixedText, tr("Humidity: ")},
        {ui->windForceCheckBox, ui->windForceLineEdit, &Data::selectWindForce, &Data::windForceFixedText,
         tr("Wind Force: ")},
        {ui->pmCheckBox, ui->pmLineEdit, &Data::selectPM, &Data::PMFixedText, tr("PM2.5: ")},
        {ui->airQualityCheckBox, ui->airQualityLineEdit, &Data::selectAirQuality, &Data::airQualityFixedText,
         tr("Air Quality: ")},
    };
}
