// The picture side of the weather generator: the weather texts, the form
// settings and the grab of the selected lines.
#include "HCreateImgWeatherDialog.h"

#include "HMonotonicClock.h"
#include "resources/HWeatherResourceFile.h"
#include "ui_HCreateImgWeatherDialog.h"

#include <HStringHelper.h>

#include <QEvent>
#include <QLocale>

namespace {

// Pairs a service code with its untranslated text. The pointer refers to a string literal, so an
// entry owns nothing.
struct CodeText {
    int code;
    const char *text;
};

// The macro only marks the texts for the translation tools and leaves the literal as it is; tr()
// looks it up later. Its context must stay the class name, or tr() will not find the translation.
// The codes have gaps, such as 505 and 506, so they are searched for and not used as an index.
const CodeText weatherCodes[] = {
    {100, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Sunny")},
    {101, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Cloudy")},
    {102, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Few clouds")},
    {103, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Partly cloudy")},
    {104, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Overcast")},
    {200, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Windy")},
    {201, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Calm")},
    {202, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Light breeze")},
    {203, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Moderate")},
    {204, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Fresh breeze")},
    {205, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Strong breeze")},
    {206, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "High wind")},
    {207, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Gale")},
    {208, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Strong gale")},
    {209, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Storm")},
    {210, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Violent storm")},
    {211, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Hurricane")},
    {212, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Tornado")},
    {213, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Tropical storm")},
    {300, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Shower rain")},
    {301, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Heavy shower rain")},
    {302, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Thundershower")},
    {303, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Heavy thunderstorm")},
    {304, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Hail")},
    {305, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Light rain")},
    {306, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Moderate rain")},
    {307, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Heavy rain")},
    {308, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Extreme rain")},
    {309, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Drizzle rain")},
    {310, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Storm")},
    {311, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Heavy storm")},
    {312, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Severe storm")},
    {313, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Freezing rain")},
    {400, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Light snow")},
    {401, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Moderate snow")},
    {402, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Heavy snow")},
    {403, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Snowstorm")},
    {404, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Sleet")},
    {405, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Rain and snow")},
    {406, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Shower snow")},
    {407, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Snow flurry")},
    {500, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Mist")},
    {501, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Foggy")},
    {502, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Haze")},
    {503, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Sand")},
    {504, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Dust")},
    {507, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Duststorm")},
    {508, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Sandstorm")},
    {900, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Hot")},
    {901, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Cold")},
    {999, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Unknown")},
    {10000, QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Clear")},
};

// The position is the direction code: 4 is "South Wind". An entry put in between would shift the
// meaning of those after it.
const char *const windDirections[] = {
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "No Sustained Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Northeast Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "East Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Southeaster Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "South Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Southwest Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "West Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Northwest Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "North Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Vortex Wind"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "The Breeze Wind"),
};

// Indexed by the level, 0 to 5, which is the range ReadValues lets through: 3 is "Moderate
// pollution". A change in the number of entries needs the same change there.
const char *const airQualityLevels[] = {
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Excellent"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Good"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Mild pollution"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Moderate pollution"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Heavy pollution"),
    QT_TRANSLATE_NOOP("HCreateImgWeatherDialog", "Serious pollution"),
};

// Written as escapes, so the signs do not depend on the encoding the source is read in.
const QString celsius = QStringLiteral("\u2103");
const QString wideTilde = QStringLiteral("\uFF5E");

} // namespace

// Translated when a picture is painted, so that a picture painted after a
// language switch is in the new language.
QString HCreateImgWeatherDialog::WeatherText(int code)
{
    // An unlisted code, including the -1000 of an unread attribute, matches no entry and gives an
    // empty text.
    for (const CodeText &entry : weatherCodes) {
        if (entry.code == code)
            return tr(entry.text);
    }
    return QString();
}

QString HCreateImgWeatherDialog::WindText(int direction)
{
    const int count = int(sizeof windDirections / sizeof windDirections[0]);
    // ReadValues stores the direction without a range check, so this test alone keeps an unread
    // -1000 or a code above 10 from indexing outside the table.
    return direction >= 0 && direction < count ? tr(windDirections[direction]) : QString();
}

QString HCreateImgWeatherDialog::AirText(int level)
{
    // The count comes from the table itself, so the bound follows when entries are added.
    const int count = int(sizeof airQualityLevels / sizeof airQualityLevels[0]);
    return level >= 0 && level < count ? tr(airQualityLevels[level]) : QString();
}

void HCreateImgWeatherDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The picture shown carries translated texts: it is painted again at once,
    // in the new language. Before the first picture there is nothing to follow.
    const QPixmap picture = GetImage();
    // Also null after Release, as GetImage then has no record. An error picture is not null and is
    // sent again in the new language too.
    if (!picture.isNull())
        emit UpdateImageDataSingal(picture);
}

// Rebuilds the multi-line layout from nothing on each call: the six rows are taken out, then the
// selected ones are put back in their fixed order. This lets a later Init select lines that an
// earlier one left out.
void HCreateImgWeatherDialog::ApplyFormSettings()
{
    const auto &data = Weather()->data;
    ui->singleLineWidgetMainShow->setFont(data.selectedFont);
    ui->multiLineWidgetMainShow->setFont(data.selectedFont);
    // Labels are children of their widget and not of the row layout, so those in rows left out by
    // an earlier call are still found and styled.
    for (QLabel *label : findChildren<QLabel *>()) {
        label->setFont(data.selectedFont);
        label->setStyleSheet(Lumo::HStringHelper::GetQColorStyleSheet("color", data.selectTextColor));
    }
    const QList<QLayout *> rows = MultiLineRows();
    for (QLayout *row : rows) {
        ui->verticalLayoutMultiLine->removeItem(row);
        // Taking a row out of the layout does not clear its parent, and a layout that has a parent
        // cannot be inserted again. The cleared parent is also how DeleteRowsOutOfTheLayout
        // recognises a row that nobody owns.
        row->setParent(nullptr);
    }
    // "rgba": the style-sheet parser warns about an alpha given to "rgb".
    const QString background = Lumo::HStringHelper::GetQColorStyleSheet("background-color", data.selectBgColor);
    ui->singleLineWidgetMainShow->setStyleSheet(background);
    ui->multiLineWidgetMainShow->setStyleSheet(background);
    // The order must match MultiLineRows, as both are read with the same index.
    const bool selected[] = {data.selectWeather,  data.selectTempture, data.selectWindForce,
                             data.selectHumidity, data.selectPM,       data.selectAirQuality};
    int position = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // The position moves on only for selected rows, which leaves no gaps: with weather, wind
        // and air quality chosen, rows 0, 2 and 5 go to positions 0, 1 and 2.
        if (selected[i])
            ui->verticalLayoutMultiLine->insertLayout(position++, rows[i]);
    }
    adjustSize();
}

QPixmap HCreateImgWeatherDialog::GetImage()
{
    if (!resource)
        return QPixmap();
    const auto &data = Weather()->data;
    // The errors are tested before the data flag, so a failed first request shows its message and
    // not a null picture. A Status of 1 passes both tests, and the values last read are drawn
    // while a request is under way.
    if (data.Status == 2)
        return ErrorPicture(tr("Network Error ! Check Network"));
    if (data.Status == 3)
        return ErrorPicture(tr("Data Error !!"));
    if (!hasData)
        return QPixmap();
    const QStringList lines = WeatherLines();
    // Both label lists, the selection below and the result of WeatherLines share one order; a new
    // line has to be added at the same place in each of them.
    QLabel *const singleLabels[] = {ui->weatherLabel,  ui->temptureLabel, ui->windforceLabel,
                                    ui->humidityLabel, ui->pmLabel,       ui->airQualityLabel};
    QLabel *const multiLabels[] = {ui->weatherLabel2,  ui->temptureLabel2, ui->windforceLabel2,
                                   ui->humidityLabel2, ui->pmLabel2,       ui->airQualityLabel2};
    const bool selected[] = {data.selectWeather,  data.selectTempture, data.selectWindForce,
                             data.selectHumidity, data.selectPM,       data.selectAirQuality};
    for (int i = 0; i < lines.size(); ++i) {
        // The added space separates neighbours on the single line; in the multi-line arrangement
        // each text has its own row.
        singleLabels[i]->setText(lines[i] + " ");
        multiLabels[i]->setText(lines[i]);
        // The texts are written to both arrangements whichever is in use, and hiding a label takes
        // its width out of the single line.
        singleLabels[i]->setVisible(selected[i]);
        multiLabels[i]->setVisible(selected[i]);
    }
    return GrabWhole(Arrangement());
}

QPixmap HCreateImgWeatherDialog::ErrorPicture(const QString &text)
{
    // The message borrows the weather label, and only that label is grabbed, so older values in
    // the other labels stay out of the picture. The next regular picture writes the weather text
    // back.
    ui->weatherLabel->setText(text);
    ui->weatherLabel2->setText(text);
    return GrabWhole(Weather()->data.multiLineChecked ? ui->weatherLabel2 : ui->weatherLabel);
}

QWidget *HCreateImgWeatherDialog::Arrangement() const
{
    return Weather()->data.multiLineChecked ? ui->multiLineWidgetMainShow : ui->singleLineWidgetMainShow;
}

QPixmap HCreateImgWeatherDialog::GrabWhole(QWidget *widget)
{
    // A hidden widget is grabbed with the dialog laid out at its current size,
    // so the dialog takes the natural size of the arrangement in use alone. A
    // hidden widget's layout does not follow new texts by itself.
    for (QWidget *arrangement : {ui->singleLineWidgetMainShow, ui->multiLineWidgetMainShow}) {
        // Runs for both widgets before the dialog is resized, since the one not in use has to be
        // hidden first or its size would still count. Making a child visible does not show it on
        // screen while the dialog itself is hidden.
        arrangement->setVisible(arrangement == Arrangement());
        // Makes the layout take in the new texts now; otherwise the size hints used below could
        // still belong to the previous ones.
        arrangement->layout()->activate();
    }
    adjustSize();
    // A label of a row out of the layout gets no size from it.
    widget->resize(widget->sizeHint());
    return widget->grab();
}

QStringList HCreateImgWeatherDialog::WeatherLines() const
{
    const auto &data = Weather()->data;
    // The local date at the time of painting, not that of the observation. The C locale keeps the
    // digits and slashes the same in each language.
    const QString today = QLocale::c().toString(Lumo::HMonotonicClock::LocalNow().date(), "yyyy/MM/dd");
    // Builds the six texts whether selected or not, and leaves the choice to the caller. The lower
    // temperature comes first: 5 and 12 give the fixed text followed by 5, the sign, the tilde, 12
    // and the sign.
    return {
        data.AreaName + ": " + WeatherText(data.WeatherCode) + " " + today + " ",
        data.temptureFixedText + QString::number(data.MinTemp) + celsius + wideTilde + QString::number(data.MaxTemp)
            + celsius,
        data.windForceFixedText + WindText(data.WinDir) + " " + QString::number(data.WinSpeed) + tr("Level"),
        data.humidityFixedText + QString::number(data.Humidity) + "%",
        data.PMFixedText + QString::number(data.PM25) + " " + tr("ug/m^3"),
        data.airQualityFixedText + AirText(data.AirQuality),
    };
}

QList<QLayout *> HCreateImgWeatherDialog::MultiLineRows() const
{
    // This order decides how the lines stand under one another, and ApplyFormSettings matches it
    // to its selection by index.
    return {ui->horizontalLayoutWeather2,  ui->horizontalLayoutTempture2, ui->horizontalLayoutWind2,
            ui->horizontalLayoutHumidity2, ui->horizontalLayoutPm2,       ui->horizontalLayoutAirQuality2};
}

void HCreateImgWeatherDialog::DeleteRowsOutOfTheLayout()
{
    // Rows of unselected lines belong to no layout, so nothing else frees them.
    for (QLayout *row : MultiLineRows()) {
        // A row still in the layout has a parent that deletes it, so deleting it here as well
        // would be wrong. The form object must still exist at this point, because the row pointers
        // are read from it.
        if (!row->parent())
            delete row;
    }
}
