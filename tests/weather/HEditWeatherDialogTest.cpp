// The weather edit dialog against the weather service on loopback: the working
// copy and its defaults, the controls, the delayed preview, the city search
// and the unit's Edit.
#include "AreaUnitFixtures.h"
#include "ChineseCatalogues.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "UploadProbe.h"
#include "WeatherServiceFixtures.h"

#include "HCitySearch.h"
#include "HD3DWeatherAreaUnit.h"
#include "HEditWeatherDialog.h"
#include "HInstallationId.h"
#include "generators/HCreateImgWeatherDialog.h"
#include "widgets/HColorPick.h"
#include "widgets/HPreviewDelay.h"
#include "widgets/ImageUnderlineButton.h"

#include <HFontSubstitution.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QUuid>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace AreaUnitFixtures;
using namespace WeatherServiceFixtures;
using UploadProbe::Eventually;

namespace {

// The local clock and the service's Date header both start from this moment, so the two agree. The
// reply's stamp of 01:30 UTC is 09:30 at its own +08:00 offset.
const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 0));
const char weatherReply[] = R"(<resp areaid="CH101010100"><dateTime tz="+08:00" utc="2024-05-01 01:30"/>)"
                            R"(<weather cond="100"/><temp value="20" max="25" min="12"/></resp>)";

// Searches the whole object tree below the parent for a widget of this type and object name. The
// result is null when either differs, and the tests use it unchecked, so renaming a widget in the
// dialog means renaming it here.
template<class Widget>
Widget *Child(QObject &parent, const char *name)
{
    return parent.findChild<Widget *>(name);
}

// The items of a raw query, in the order they came.
QList<QPair<QByteArray, QByteArray>> Items(const QByteArray &query)
{
    QList<QPair<QByteArray, QByteArray>> items;
    for (const QByteArray &item : query.split('&')) {
        // Cutting at the first equals sign leaves later ones in the value: "sign=ab==" gives
        // "sign" and "ab==". Nothing is percent-decoded, so tests see the bytes as they were sent.
        const int equals = item.indexOf('=');
        items.append({item.left(equals), item.mid(equals + 1)});
    }
    return items;
}

// Gives each test its own loopback service, fixed clock and weather record. Tests change the
// record or the service's reply first, then call Loaded(), drive the dialog's child widgets by
// object name, and read the result from the dialog's working copy or from the requests the service
// recorded.
class HEditWeatherDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        // The settings must name the loopback service before a test builds a dialog, or its
        // requests would go elsewhere.
        Configure(service.Host());
        service.date = HttpDate(start);
        service.body = weatherReply;
        record.data.AreaId = "CH101010100";
        record.data.AreaName = "Beijing";
    }
    void TearDown() override
    {
        // The picker outlives the test, while the lambdas that tests install refer to their local
        // variables; it has to be cleared before another test can call it.
        HColorPick::SetPicker({});
        UploadProbe::DeleteReleasedGenerators();
    }

    // A dialog loaded with the record, its first preview request answered.
    std::unique_ptr<HEditWeatherDialog> Loaded()
    {
        auto dialog = std::make_unique<HEditWeatherDialog>();
        // Counted just before loading, because a test may call this several times against the same
        // service.
        const int before = service.requests.size();
        dialog->LoadResource(&record, true);
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that has a
        // result. The wait ends when the request is recorded; a test that needs the parsed reply
        // in the data waits for that itself.
        EXPECT_TRUE(Eventually([&] { return service.requests.size() == before + 1; }));
        return dialog;
    }

    // The search requests among those the service saw.
    QList<RecordedRequest> Searches() const
    {
        QList<RecordedRequest> searches;
        for (const RecordedRequest &request : service.requests) {
            // Weather requests of the preview reach the same service, so they are left out here;
            // an index into the result then counts searches alone.
            if (request.requestLine.startsWith("GET /api/Weather/V3/SearchCityOnline?"))
                searches.append(request);
        }
        return searches;
    }

    static QStringList CompleterNames(HEditWeatherDialog &dialog)
    {
        QStringList names;
        // The completer is fetched anew on each call because a finished search replaces it. Its
        // model() is the full source list, not the rows filtered by the typed text.
        const QAbstractItemModel *model = Child<QLineEdit>(dialog, "lineEditSearchKeyWord")->completer()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

    // Declared first, so the fixed clock is in place before the service and the record are built
    // and is destroyed after them.
    FakeLocalTime local{start};
    FakeWeatherService service;
    Lumo::HWeatherResourceFile record;
};

} // namespace

TEST_F(HEditWeatherDialogTest, EmptyCityAndCaptionsGetTheirDefaults)
{
    record.data.AreaId.clear();
    record.data.AreaName.clear();
    // One caption is filled beforehand, to show that a default goes only where a caption is empty.
    record.data.humidityFixedText = "Moist: ";
    auto dialog = Loaded();
    // A reference into the dialog's working copy: checks made through it see the current values
    // without fetching the record again.
    const auto &data = dialog->GetResourceFile()->data;
    EXPECT_EQ(data.AreaName, "Beijing");
    EXPECT_EQ(data.AreaId, "CH101010100");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->text(), "Beijing");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "CustomName")->text(), "Beijing");
    EXPECT_EQ(data.temptureFixedText, "Tempture: ") << "stored at once by the caption field";
    EXPECT_EQ(data.airQualityFixedText, "Air Quality: ");
    EXPECT_EQ(data.humidityFixedText, "Moist: ");
    EXPECT_EQ(record.data.temptureFixedText, "") << "the caller's record is not touched";
}

TEST_F(HEditWeatherDialogTest, QuickFontSizeChangesGiveOnePreviewAfterTheDelay)
{
    auto dialog = Loaded();
    auto *delay = dialog->findChild<HPreviewDelay *>();
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->DelayMs(), 2000);
    const int before = service.requests.size();
    auto *sizes = Child<QComboBox>(*dialog, "comboBoxFontSize");
    // Three changes fall within one 2000 ms delay. The font follows at once and ends at 16, while
    // the preview stays pending and later costs one request, not three.
    for (const char *size : {"12", "14", "16"})
        sizes->setCurrentText(size);
    EXPECT_EQ(dialog->GetResourceFile()->data.selectedFont.pointSize(), 16);
    EXPECT_TRUE(delay->IsPending());
    // Ends the delay now, so the test need not wait out the two seconds.
    delay->FireNow();
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == before + 1; }));
    EXPECT_FALSE(delay->IsPending());
    // Another preview after it shows no second request was waiting.
    Child<QToolButton>(*dialog, "toolButtonBold")->click();
    delay->FireNow();
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == before + 2; }));
}

TEST_F(HEditWeatherDialogTest, OkCommitsTheControlsButNotTheCustomName)
{
    record.name = "W1";
    auto dialog = Loaded();
    // The custom name is typed but not taken over: after OK the area name is still "Beijing".
    Child<QLineEdit>(*dialog, "CustomName")->setText("My town");
    // One click turns the PM line off, as the record starts with it selected.
    Child<QCheckBox>(*dialog, "pmCheckBox")->click();
    Child<QLineEdit>(*dialog, "windForceLineEdit")->setText("Wind: ");
    Child<QToolButton>(*dialog, "toolButtonClearBG")->click();
    Child<QToolButton>(*dialog, "toolButtonItalics")->click();
    // The dialog runs modally and the click is made from inside that run, so the result is the one
    // a caller of the dialog would get.
    const int result = ModalDialogs::ExecWith(*dialog, [&] { Child<QPushButton>(*dialog, "pushButtonOk")->click(); });
    EXPECT_EQ(result, 1);
    const auto &data = dialog->GetResourceFile()->data;
    EXPECT_EQ(data.AreaName, "Beijing");
    EXPECT_FALSE(data.selectPM);
    EXPECT_EQ(data.windForceFixedText, "Wind: ");
    // The comparison includes alpha: a cleared background is black with alpha 0, not opaque black.
    EXPECT_EQ(data.selectBgColor, QColor(0, 0, 0, 0));
    EXPECT_TRUE(data.selectItalic);
    EXPECT_TRUE(data.selectedFont.italic());
    EXPECT_EQ(dialog->GetResourceFile()->name, "W1") << "an edit keeps the resource's name";
    EXPECT_EQ(data.thumbnail, "./images/new/resources_type_weather.svg");
    EXPECT_EQ(Child<QToolButton>(*dialog, "toolButtonItalics")->property("customerProperty").toBool(), true);
}

// Enter in a field, delivered to the dialog's window as the window system
// does, changes nothing it should not: no colour dialog, no ending.
TEST_F(HEditWeatherDialogTest, EnterInAFieldOpensNoColourDialog)
{
    int colourDialogs = 0;
    HColorPick::SetPicker([&](const QColor &, QWidget *, const QString &) {
        ++colourDialogs;
        return QColor(Qt::red);
    });
    auto dialog = Loaded();
    // Copies, not references, so that a later change of the working copy shows against them.
    const QColor text = dialog->GetResourceFile()->data.selectTextColor;
    const QColor background = dialog->GetResourceFile()->data.selectBgColor;
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    // A widget has keyboard focus only in the active window, so the focus check below depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), TestPatience::EffectMs));
    for (const char *name : {"CustomName", "temptureLineEdit", "humidityLineEdit", "windForceLineEdit", "pmLineEdit",
                             "airQualityLineEdit"}) {
        SCOPED_TRACE(name);
        auto *field = Child<QLineEdit>(*dialog, name);
        // The click goes to the window and not to the field, so the position has to be mapped into
        // the dialog's coordinates.
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          field->mapTo(dialog.get(), QPoint(field->width() / 4, field->height() / 2)));
        ASSERT_TRUE(field->hasFocus());
        // Sent to the window, the key takes the whole route: first the focused field, then the
        // dialog, where QDialog answers Enter by clicking its default button. A key given straight
        // to a handler would not show that.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(colourDialogs, 0);
        EXPECT_EQ(dialog->GetResourceFile()->data.selectTextColor, text);
        EXPECT_EQ(dialog->GetResourceFile()->data.selectBgColor, background);
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(HEditWeatherDialogTest, CancelGivesMinusOne)
{
    auto dialog = Loaded();
    // Cancel ends with -1, not with QDialog's usual 0 for a rejected dialog, so callers must not
    // test for zero.
    EXPECT_EQ(ModalDialogs::ExecWith(*dialog, [&] { Child<QPushButton>(*dialog, "pushButtonCancel")->click(); }), -1);
}

TEST_F(HEditWeatherDialogTest, SizeEstimateFollowsTheCheckedLines)
{
    auto dialog = Loaded();
    // Switches the five optional lines off, which leaves the date line alone in the estimate.
    for (const char *box : {"temptureCheckBox", "humidityCheckBox", "windForceCheckBox", "pmCheckBox",
                            "airQualityCheckBox"})
        Child<QCheckBox>(*dialog, box)->click();
    const auto &data = dialog->GetResourceFile()->data;
    const QFontMetrics metrics(data.selectedFont);
    // The width is compared exactly, so this text must stay the same as the sample the dialog
    // measures, blanks included.
    const int dateLine = metrics.horizontalAdvance("xxxxxxxxx  sunny  2020-01-01");
    Child<QCheckBox>(*dialog, "multiLineCheckBox")->setChecked(false);
    // setChecked emits toggled but not clicked. Two real clicks leave the PM line off as before,
    // and the estimate is read after them.
    Child<QCheckBox>(*dialog, "pmCheckBox")->click();
    Child<QCheckBox>(*dialog, "pmCheckBox")->click();
    EXPECT_EQ(data.resolutionWidth, dateLine);
    EXPECT_EQ(data.resolutionHeight, 2 * metrics.height());

    Child<QCheckBox>(*dialog, "multiLineCheckBox")->setChecked(true);
    // With the PM line on there are two lines, each counted at twice the font height: for a height
    // of 15 that is 2 * 2 * 15 = 60, against 30 for the date line alone.
    Child<QCheckBox>(*dialog, "pmCheckBox")->click();
    // The wind sample counts towards the width although its box is off. Two of the six samples are
    // measured here, which is why the width is checked as a lower bound and not as an equality.
    const int widest = qMax(dateLine, metrics.horizontalAdvance(data.windForceFixedText + " North Wind 1Level"));
    EXPECT_GE(data.resolutionWidth, widest) << "the widest of all six samples";
    EXPECT_EQ(data.resolutionHeight, 2 * 2 * metrics.height());
}

TEST_F(HEditWeatherDialogTest, ColoursComeFromTheColourChoice)
{
    auto dialog = Loaded();
    // The picker holds this by reference, so changing it later changes what the next colour choice
    // returns.
    QColor answer(10, 200, 30);
    HColorPick::SetPicker([&](const QColor &initial, QWidget *, const QString &title) {
        // Checked for both buttons, so text and background colour must both start as white in the
        // record.
        EXPECT_EQ(initial, QColor(Qt::white));
        EXPECT_EQ(title, "Color Editor");
        return answer;
    });
    auto *delay = dialog->findChild<HPreviewDelay *>();
    Child<ImageUnderlineButton>(*dialog, "toolButtonSelectColor")->click();
    EXPECT_EQ(dialog->GetResourceFile()->data.selectTextColor, answer);
    EXPECT_EQ(Child<ImageUnderlineButton>(*dialog, "toolButtonSelectColor")->Color(), answer);
    // Uses up the preview that the text colour started; the pending state checked at the end can
    // then come only from the background button.
    delay->FireNow();
    // An invalid colour is what a cancelled colour dialog returns.
    answer = QColor();
    Child<ImageUnderlineButton>(*dialog, "toolButtonBGColor")->click();
    EXPECT_EQ(dialog->GetResourceFile()->data.selectBgColor, record.data.selectBgColor) << "cancelled: unchanged";
    EXPECT_TRUE(delay->IsPending()) << "the preview refreshes all the same";
}

TEST_F(HEditWeatherDialogTest, SearchSendsSortedSignedItems)
{
    auto dialog = Loaded();
    // The keyword holds the two hard cases: a leading blank, which could be trimmed, and an
    // ampersand, which could split the query.
    dialog->SearchCityOnline(" Bei&jing");
    ASSERT_TRUE(Eventually([&] { return Searches().size() == 1; }));
    const QByteArray query = Searches()[0].Query();
    const auto items = Items(query);
    ASSERT_EQ(items.size(), 6) << query.toStdString();
    // The names stand in alphabetical order except the signature, which comes last because it is
    // computed over the others.
    const QByteArray names[] = {"ak", "cityName", "fuzzyQuery", "id", "timestamp", "sign"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(items[i].first, names[i]);
    EXPECT_EQ(items[0].second, ClientId);
    EXPECT_EQ(items[1].second, "%20Bei%26jing") << "the leading blank is sent; \"&\" stays inside the item";
    EXPECT_EQ(items[2].second, "true");
    EXPECT_EQ(items[3].second, HInstallationId::Get().toUtf8());
    const QByteArray sign = items[5].second;
    EXPECT_EQ(sign.size(), 24);
    // The signed text holds the keyword as typed, while the query carries it encoded: " Bei&jing"
    // is signed and "%20Bei%26jing" is sent. Signing the encoded form would give another
    // signature.
    const QByteArray message = "ak=" + items[0].second + "&cityName=" + QByteArray(" Bei&jing") +
                               "&fuzzyQuery=true&id=" + items[3].second + "&timestamp=" + items[4].second;
    // The expected value comes from the program's own Sign, so this checks what is signed and in
    // which order, not the algorithm itself.
    EXPECT_EQ(sign, HCitySearch::Sign(message, SigningKey));
}

TEST_F(HEditWeatherDialogTest, SignKeepsItsPlusRaw)
{
    Lumo::HWeatherServiceSettings settings{"127.0.0.1:1", RequestKey, ClientId, SigningKey};
    // Not every signature contains a plus. Each timestamp gives a different message, so the loop
    // goes on second by second until a signature has one; it has no other end. No request is sent,
    // the URL is only built.
    for (qint64 timestamp = 1700000000;; ++timestamp) {
        const QUrl url = HCitySearch::RequestUrl(settings, "Beijing", "02-00-00-00-00-01", timestamp);
        // The encoded form is what would go over the wire, so a plus found here was left as it is
        // and not turned into "%2B".
        const QByteArray query = url.toEncoded(QUrl::FullyEncoded).split('?').value(1);
        const QByteArray sign = Items(query).last().second;
        if (!sign.contains('+'))
            continue;
        EXPECT_EQ(sign.size(), 24);
        EXPECT_TRUE(sign.endsWith('=')) << "as the signature came, unencoded";
        break;
    }
}

TEST_F(HEditWeatherDialogTest, BlankKeywordSendsNothing)
{
    auto dialog = Loaded();
    // That nothing was sent cannot be waited for. The blank search therefore goes first and a real
    // one follows: had the blank one gone out, the service would list it ahead of "Shang".
    Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->setText("   ");
    Child<QToolButton>(*dialog, "toolButtonSearch")->click();
    Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->setText("Shang");
    Child<QToolButton>(*dialog, "toolButtonSearch")->click();
    ASSERT_TRUE(Eventually([&] { return Searches().size() == 1; }));
    EXPECT_TRUE(Items(Searches()[0].Query()).value(1).second == "Shang") << "only the second search went out";
}

TEST_F(HEditWeatherDialogTest, SearchWithoutTheSigningKeySendsNothing)
{
    Configure(service.Host(), RequestKey, ClientId, "");
    HEditWeatherDialog unconfigured;
    unconfigured.SearchCityOnline("Bei");
    Configure(service.Host());
    HEditWeatherDialog configured;
    // This search is the marker for the one above: a single recorded search, for "Shang", shows
    // that the earlier dialog sent none.
    configured.SearchCityOnline("Shang");
    ASSERT_TRUE(Eventually([&] { return Searches().size() == 1; }));
    EXPECT_EQ(Items(Searches()[0].Query()).value(1).second, "Shang");
}

TEST_F(HEditWeatherDialogTest, ClosedWithASearchRunning)
{
    // The service keeps its answers back, so the search is certain to be still running when the
    // dialog is destroyed.
    service.hold = true;
    auto dialog = std::make_unique<HEditWeatherDialog>();
    dialog->SearchCityOnline("Bei");
    ASSERT_TRUE(Eventually([&] { return Searches().size() == 1; }));
    dialog.reset();
    service.AnswerHeld();
    // A few rounds of events let the late answer arrive with its dialog gone. There is nothing to
    // compare; the test passes by getting through.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

TEST_F(HEditWeatherDialogTest, ASecondSearchReplacesTheFirst)
{
    auto dialog = Loaded();
    // The list before any search, needed below to tell the found cities from those that were there
    // already.
    const QStringList local = CompleterNames(*dialog);
    service.hold = true;
    dialog->SearchCityOnline("Bei");
    ASSERT_TRUE(Eventually([&] { return Searches().size() == 1; }));
    dialog->SearchCityOnline("Shang");
    // Both searches must have reached the service before the first is answered, so that its answer
    // comes in while the second is the current one.
    ASSERT_TRUE(Eventually([&] { return Searches().size() == 2; }));
    service.AnswerFirstHeld(R"(<cityList><city id="CH1" name="China/Beijing/First"/></cityList>)");
    // The name is cut at its last slash: "China/Shanghai/Second" gives "Second" in column 0 and
    // "China/Shanghai" in column 1. "Lone" has no slash, so its column 1 is empty.
    service.body = R"(<cityList><city id="CH2" name="China/Shanghai/Second"/><city id="CH3" name="Lone"/></cityList>)";
    service.AnswerHeld();
    ASSERT_TRUE(Eventually([&] { return CompleterNames(*dialog).size() == local.size() + 2; }));
    const QStringList names = CompleterNames(*dialog);
    // Found cities go in front of the local ones, in the order of the reply, and the local list
    // follows unchanged.
    EXPECT_EQ(names.mid(0, 2), QStringList({"Second", "Lone"}));
    EXPECT_EQ(names.mid(2), local);
    EXPECT_FALSE(names.contains("First"));
    const QAbstractItemModel *model = Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer()->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), "China/Shanghai");
    EXPECT_EQ(model->index(1, 1).data().toString(), "");
    // The city's id travels with the row as user data of column 0; it is not shown as text.
    EXPECT_EQ(model->index(0, 0).data(Qt::UserRole).toString(), "CH2");
}

TEST_F(HEditWeatherDialogTest, PickingACityWithoutIdOnlyNamesIt)
{
    auto dialog = Loaded();
    service.body = R"(<cityList><city id="" name="Nowhere/Ghost"/><city id="CH2" name="China/Shanghai"/></cityList>)";
    dialog->SearchCityOnline("x");
    // Reading the old completer after starting the search is early enough, as the reply is handled
    // only once the wait below runs events. The pointer serves for comparison alone, because the
    // completer it names is replaced.
    QCompleter *before = Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer();
    ASSERT_TRUE(Eventually([&] { return Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer() != before; }));
    QCompleter *completer = Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer();
    auto *popup = completer->popup();
    // The popup's signal is emitted directly, with an index of the completer's source model. It
    // points at column 1, yet the field gets "Ghost" from column 0: a press on either column takes
    // the whole row.
    emit popup->pressed(completer->model()->index(0, 1));
    EXPECT_EQ(Child<QLineEdit>(*dialog, "CustomName")->text(), "Ghost");
    EXPECT_EQ(dialog->GetResourceFile()->data.AreaId, "CH101010100");
    // Without an id the stored city stays, so there is no new weather to preview.
    EXPECT_FALSE(dialog->findChild<HPreviewDelay *>()->IsPending());
    // The second row has an id, so the same press now stores id and name and starts the preview
    // delay.
    emit popup->pressed(completer->model()->index(1, 0));
    EXPECT_EQ(dialog->GetResourceFile()->data.AreaId, "CH2");
    EXPECT_EQ(dialog->GetResourceFile()->data.AreaName, "Shanghai");
    EXPECT_TRUE(dialog->findChild<HPreviewDelay *>()->IsPending());
}

namespace {

// A click on the middle of `widget`, sent to the dialog's window.
void ClickThroughTheWindow(HEditWeatherDialog &dialog, QWidget *widget)
{
    // The centre is in the widget's own coordinates and must be mapped to the dialog's. The dialog
    // has to be shown before, as a widget has no window handle until its native window exists.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(&dialog, widget->rect().center()));
}

// Shows the dialog, makes it the active window and puts the keyboard into the
// search field with a click, as the operator does.
void ClickIntoTheSearchField(HEditWeatherDialog &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // A fatal assertion leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
    auto *field = dialog.findChild<QLineEdit *>("lineEditSearchKeyWord");
    ClickThroughTheWindow(dialog, field);
    ASSERT_TRUE(field->hasFocus());
}

// Replaces the field's text with `keys`, typed one by one into the window.
void TypeIntoTheWindow(HEditWeatherDialog &dialog, const char *keys)
{
    // Ctrl+A selects the old text, and the first typed key then replaces it.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char *key = keys; *key; ++key)
        QTest::keyClick(dialog.windowHandle(), *key);
}

} // namespace

// A row of the drop-down taken with Return, Enter or a double click is the
// city stored, as a clicked one is; the key starts no search of the typed text.
TEST_F(HEditWeatherDialogTest, ARowTakenByKeyOrDoubleClickIsTheCityStored)
{
    // Each case names one way of taking the current row; the steps before and the checks after are
    // the same for all of them.
    struct Case {
        const char *name;
        std::function<void(HEditWeatherDialog &, QAbstractItemView &)> take;
    };
    const Case cases[] = {
        {"Return", [](HEditWeatherDialog &dialog, QAbstractItemView &) {
             QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
         }},
        {"Enter", [](HEditWeatherDialog &dialog, QAbstractItemView &) {
             // The keypad's Enter is a key of its own in Qt, apart from Return, so a handler for
             // one does not cover the other.
             QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
         }},
        {"double click", [](HEditWeatherDialog &, QAbstractItemView &popup) {
             // The row's rectangle is relative to the viewport, while the click goes to the
             // popup's window. The popup is a window of its own, unlike the search field, so the
             // dialog's handle would not do here.
             const QRect row = popup.visualRect(popup.currentIndex());
             QTest::mouseDClick(popup.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                popup.viewport()->mapTo(&popup, row.center()));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each case, so that the city stored by one cannot make the next one
        // pass.
        auto dialog = Loaded();
        auto *field = Child<QLineEdit>(*dialog, "lineEditSearchKeyWord");
        service.body = R"(<cityList><city id="CH101020100" name="China/Shanghai"/>)"
                       R"(<city id="CH101280101" name="China/Guangdong/Guangzhou"/></cityList>)";
        QCompleter *before = field->completer();
        dialog->SearchCityOnline("x");
        ASSERT_TRUE(Eventually([&] { return field->completer() != before; }));
        ASSERT_NO_FATAL_FAILURE(ClickIntoTheSearchField(*dialog));
        TypeIntoTheWindow(*dialog, "Guang");
        QAbstractItemView *popup = field->completer()->popup();
        ASSERT_TRUE(Eventually([&] { return popup->isVisible(); }));
        // While a popup is open, Qt passes keys sent to the window on to the popup, so Down moves
        // to the first row that matches "Guang". The assertion after it makes sure the right row
        // is taken.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
        ASSERT_EQ(popup->currentIndex().data().toString(), "Guangzhou");
        // Taken after the typing and just before the row is chosen, so it is also the index of the
        // next search to arrive.
        const int searches = Searches().size();

        c.take(*dialog, *popup);
        const auto &data = dialog->GetResourceFile()->data;
        EXPECT_EQ(data.AreaId, "CH101280101");
        EXPECT_EQ(data.AreaName, "Guangzhou");
        EXPECT_EQ(Child<QLineEdit>(*dialog, "CustomName")->text(), "Guangzhou");
        EXPECT_EQ(field->text(), "Guangzhou");
        EXPECT_TRUE(dialog->findChild<HPreviewDelay *>()->IsPending()) << "the preview follows the city";
        // A search of the typed text would have gone out before this one.
        ClickThroughTheWindow(*dialog, Child<QToolButton>(*dialog, "toolButtonSearch"));
        ASSERT_TRUE(Eventually([&] { return Searches().size() > searches; }));
        // The first search after the count decides: with one search counted, index 1 is looked at.
        // "Guang" there would mean that the key had also searched for the typed text; "Guangzhou"
        // comes from the button.
        EXPECT_EQ(Items(Searches()[searches].Query()).value(1).second, "Guangzhou");
    }
}

// A search without the service's settings tells the operator which one is
// missing, from Return in the field and from the search button; none goes out.
TEST_F(HEditWeatherDialogTest, ASearchThatCannotRunSaysWhy)
{
    Configure(service.Host(), RequestKey, ClientId, "");
    auto dialog = Loaded();
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheSearchField(*dialog));
    TypeIntoTheWindow(*dialog, "Zzq");
    // Counts requests of every kind, after the dialog's first preview, so the final comparison
    // covers the weather requests too.
    const int requests = service.requests.size();
    QStringList texts;
    // Must exist before the key is sent: the message box runs modally, and this closes it from
    // within after collecting its texts.
    ModalDialogs::Closer closer([&](QDialog *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
        box->reject();
    });
    // The key event returns once the box has been closed, so what the closer saw can be checked
    // without waiting.
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    ASSERT_EQ(closer.Seen(), QStringList{"HMessageBox"});
    ClickThroughTheWindow(*dialog, Child<QToolButton>(*dialog, "toolButtonSearch"));
    EXPECT_EQ(closer.Seen(), QStringList({"HMessageBox", "HMessageBox"}));
    // Both boxes must name the setting, quotes included: one match from Return and one from the
    // button.
    EXPECT_EQ(texts.filter("\"Weather/signingKey\"").size(), 2) << texts.join(" | ").toStdString();
    EXPECT_EQ(service.requests.size(), requests);
    EXPECT_TRUE(dialog->isVisible());
}

// The old city's reply says nothing of the new one: its first request failing,
// the new city is asked again on the next refresh tick.
TEST_F(HEditWeatherDialogTest, ANewCityWhoseFirstRequestFailedIsAskedOnTheNextTick)
{
    auto dialog = Loaded();
    const auto &data = dialog->GetResourceFile()->data;
    // The first city's good reply must be stored before the city changes; the point is that this
    // success does not count for the new city.
    ASSERT_TRUE(Eventually([&] { return data.LastUpdateTime.isValid() && data.Status == 0; }));
    service.body = R"(<cityList><city id="CH101020100" name="China/Shanghai"/></cityList>)";
    dialog->SearchCityOnline("Shang");
    QCompleter *before = Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer();
    ASSERT_TRUE(Eventually([&] { return Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer() != before; }));
    QCompleter *completer = Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->completer();
    emit completer->popup()->pressed(completer->model()->index(0, 0));
    ASSERT_EQ(data.AreaId, "CH101020100");

    // The preview request for the new city is to fail, so the service stops accepting before the
    // delay is ended.
    service.Refuse();
    dialog->findChild<HPreviewDelay *>()->FireNow();
    ASSERT_TRUE(Eventually([&] { return data.Status == 2; })) << "the request for the new city failed";
    // The service is back before the tick, so the repeated request can arrive and be recorded.
    ASSERT_TRUE(service.Serve());
    service.body = weatherReply;
    const int asked = service.requests.size();
    HCreateImgWeatherDialog *preview = nullptr;
    // The preview is a window of its own, so it is looked for among the application's top-level
    // widgets; the first match is kept.
    for (QWidget *widget : QApplication::topLevelWidgets())
        preview = preview ? preview : qobject_cast<HCreateImgWeatherDialog *>(widget);
    ASSERT_NE(preview, nullptr);
    auto *refresh = preview->findChild<QTimer *>("refreshTimer");
    // The fixed clock does not run by itself, so it is moved by one interval to match the tick
    // fired next.
    local.AdvanceMs(refresh->interval());
    // Fires the tick without waiting. timeout is a private signal of QTimer and cannot be emitted
    // from outside, but it can be invoked by name.
    QMetaObject::invokeMethod(refresh, "timeout");
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == asked + 1; }));
    EXPECT_EQ(service.requests.last().Header("CityCode"), "CH101020100");
}

TEST_F(HEditWeatherDialogTest, InstallationIdIsStableAndNoHardwareAddress)
{
    HEditWeatherDialog first;
    HEditWeatherDialog second;
    const QString id = first.GetMacAddresses();
    EXPECT_EQ(second.GetMacAddresses(), id);
    EXPECT_TRUE(HInstallationId::IsWellFormed(id)) << id.toStdString();
    // Qt writes hardware addresses with colons and the id uses hyphens; without the replacement
    // the two would differ by their separators alone.
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
        EXPECT_NE(interface.hardwareAddress().replace(':', '-'), id);
}

TEST_F(HEditWeatherDialogTest, SearchErrorLogsNoKey)
{
    service.status = 500;
    auto dialog = Loaded();
    QStringList lines;
    // A Qt message handler is a plain function pointer, so the lambda cannot capture the list and
    // reaches it through this static pointer.
    static QStringList *captured = nullptr;
    captured = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { captured->append(message); });
    dialog->SearchCityOnline("Bei");
    // The result is kept and the old handler put back before the assertion. A fatal failure leaves
    // the test at once, and the handler would then still write to a list that no longer exists.
    const bool logged = Eventually([&] { return lines.filter("error[").size() == 1; });
    qInstallMessageHandler(previous);
    ASSERT_TRUE(logged) << lines.join('\n').toStdString();
    // All captured lines are checked, not just the error line, because the id or the key could
    // appear in a neighbouring message.
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(ClientId)) << line.toStdString();
        EXPECT_FALSE(line.contains(SigningKey)) << line.toStdString();
    }
}

namespace {

TEST_F(HEditWeatherDialogTest, TextsShowInChineseWithTheChineseCatalogues)
{
    // Has to exist before the dialog is built, as the texts are translated when the dialog sets
    // them, and it stays until the test ends.
    const ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    // An empty caption makes the dialog fill in its default, which must then be the translated
    // one.
    record.data.temptureFixedText.clear();
    auto dialog = Loaded();
    struct Case { const char *widget; QString shown; QString chinese; };
    // The texts are read here because each kind lives elsewhere: a label, a placeholder, a tool
    // tip or the record itself.
    const Case cases[] = {
        {"multiLineCheckBox", Child<QCheckBox>(*dialog, "multiLineCheckBox")->text(), "多行"},
        {"airQualityCheckBox", Child<QCheckBox>(*dialog, "airQualityCheckBox")->text(), "空气质量"},
        {"lineEditSearchKeyWord", Child<QLineEdit>(*dialog, "lineEditSearchKeyWord")->placeholderText(),
         "请输入城市关键字"},
        {"toolButtonSearch", Child<QToolButton>(*dialog, "toolButtonSearch")->toolTip(), "联网搜索..."},
        {"pushButtonOk", Child<QPushButton>(*dialog, "pushButtonOk")->text(), "确定"},
        {"pushButtonCancel", Child<QPushButton>(*dialog, "pushButtonCancel")->text(), "取消"},
        {"temperature caption", dialog->GetResourceFile()->data.temptureFixedText, "温度："},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.shown, c.chinese) << c.widget;
}

// Adds an area unit built from a saved record, to follow Edit from the dialog to the disk. The
// bytes of the saved record are kept, so a test can tell whether an edit wrote anything.
class WeatherEditTest : public HEditWeatherDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the unit needs the service settings, and the record its
        // city, before either is used. If an assertion here fails, the test body is not run.
        HEditWeatherDialogTest::SetUp();
        record.fileDes = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
        ASSERT_TRUE(record.Save(record.fileDes));
        unit = std::make_unique<Lumo::HD3DWeatherAreaUnit>(1, QFile::encodeName(record.fileDes).constData());
        ASSERT_TRUE(InitOn(*unit, device));
        original = ReadFile(record.fileDes);
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Edit with `answer` run in the dialog once it shows.
    int EditWith(const std::function<void(QDialog *)> &answer)
    {
        // Edit does not return until its dialog has ended, so the closer that answers the dialog
        // must be in place before the call.
        ModalDialogs::Closer closer(answer);
        return unit->Edit();
    }

    // Declared before the unit, so the unit is destroyed first and never outlives the device it
    // was initialised on.
    Device device;
    std::unique_ptr<Lumo::HD3DWeatherAreaUnit> unit;
    QByteArray original;
};

Lumo::HWeatherResourceFile *RecordOf(Lumo::HD3DWeatherAreaUnit &unit)
{
    // The cast is unchecked and relies on a weather unit holding a weather record.
    return static_cast<Lumo::HWeatherResourceFile *>(unit.getIHResourceFile());
}

} // namespace

TEST_F(WeatherEditTest, AcceptedEditIsSavedThenAssigned)
{
    const int result = EditWith([](QDialog *dialog) {
        Child<QToolButton>(*dialog, "toolButtonClearBG")->click();
        Child<QCheckBox>(*dialog, "humidityCheckBox")->click();
        Child<QPushButton>(*dialog, "pushButtonOk")->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(RecordOf(*unit)->data.selectHumidity);
    // A second record loaded from disk shows that the change was written, apart from the check
    // that the unit's own record has it.
    Lumo::HWeatherResourceFile saved;
    ASSERT_TRUE(saved.Load(record.fileDes));
    EXPECT_FALSE(saved.data.selectHumidity);
    EXPECT_EQ(saved.data.selectBgColor, QColor(0, 0, 0, 0)) << "fully transparent black";
}

TEST_F(WeatherEditTest, AnEditKeepsTheLibrarysName)
{
    EditDialogChecks::ExpectEditKeepsTheLibrarysRename(*unit, [](QDialog *dialog) {
        Child<QCheckBox>(*dialog, "humidityCheckBox")->click();
        Child<QPushButton>(*dialog, "pushButtonOk")->click();
    });
}

TEST_F(WeatherEditTest, CancelledEditTouchesNothing)
{
    const int result = EditWith([](QDialog *dialog) {
        Child<QCheckBox>(*dialog, "humidityCheckBox")->click();
        Child<QPushButton>(*dialog, "pushButtonCancel")->click();
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(RecordOf(*unit)->data.selectHumidity);
    // Compared byte by byte, so even a rewrite with the same settings but another layout would
    // show.
    EXPECT_EQ(ReadFile(record.fileDes), original);
}

TEST_F(WeatherEditTest, UnwritableFileLeavesTheRecord)
{
    // A file where the record's folder would be.
    const QString blocker = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128);
    // Opening for writing creates the blocker. A path below an ordinary file cannot be created, so
    // saving fails whatever rights the test runs with.
    QFile block(blocker);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    // Redirected after the unit has loaded, so loading works and just the save of the edit fails.
    RecordOf(*unit)->fileDes = blocker + "/x.lmpr";
    const int result = EditWith([](QDialog *dialog) {
        Child<QCheckBox>(*dialog, "humidityCheckBox")->click();
        Child<QPushButton>(*dialog, "pushButtonOk")->click();
    });
    // OK was pressed, yet the result is that of a cancel. The unit's record keeps its humidity
    // line because saving comes before assigning, and a failed save ends the edit there.
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(RecordOf(*unit)->data.selectHumidity);
}
