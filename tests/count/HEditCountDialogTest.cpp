/*
 * Drives the count dialog under a fake clock and checks both its widgets and the copy of the
 * record it edits. The first tests set widgets directly and read the copy through Data(). The
 * CountInput tests send mouse and key events to the dialog's window instead, so that Qt's routing,
 * focus and auto-repeat take part, and they move the clock between steps to see how the date limit
 * follows. The last tests run the dialog through the area unit's edit path and in Chinese.
 */
#include "AreaUnitFixtures.h"
#include "ChineseCatalogues.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "UploadProbe.h"

#include "HD3DCountAreaUnit.h"
#include "HEditCountDialog.h"
#include "resources/IHResourceFile.h"
#include "generators/HCreateImgCountDialog.h"
#include "widgets/HColorPick.h"

#include <HFontSubstitution.h>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Lumo::HCountResourceFile;

namespace {

// The expected moments are computed from this one. 10 March exists in every year, so year steps
// never have to adjust the day.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0));

class HEditCountDialogTest : public ::testing::Test {
protected:
    // SetUp runs after the members are built: the font substitution comes after the dialog's
    // constructor and before LoadResource.
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
    // The picker is set through a static function, so one left in place would reach later tests,
    // and one of them captures its test's locals by reference.
    void TearDown() override { HColorPick::SetPicker({}); }

    template <class T>
    T *Child(const char *name)
    {
        // Looks up by object name and type together; a mismatch in either gives null.
        return dialog.findChild<T *>(name);
    }
    // Asks the dialog on each call, so it reads the dialog's present copy and not `record`, which
    // keeps what the test put in.
    const Lumo::HCountResourceFileDetailData &Data() { return dialog.GetResourceFile()->data; }

    // Declared first, so the clock is in place before the dialog is built and goes only after the
    // dialog has.
    AreaUnitFixtures::FakeLocalTime clock{now};
    HCountResourceFile record;
    HEditCountDialog dialog;
};

} // namespace

TEST_F(HEditCountDialogTest, NameRule)
{
    dialog.LoadResource(&record, true);
    EditDialogChecks::ExpectNameRule(dialog, "pushButtonOk");
}

TEST_F(HEditCountDialogTest, ANewRecordCountsUpFromAYearAgo)
{
    record.name = "Count";
    // With false the dialog treats the record as new: the default tip and a moment a year back
    // must appear in the widgets and in the copy alike.
    dialog.LoadResource(&record, false);
    EXPECT_TRUE(Child<QRadioButton>("countRadioButton")->isChecked());
    EXPECT_EQ(Child<QDateTimeEdit>("dateTimeEdit")->dateTime(), now.addYears(-1));
    EXPECT_EQ(Child<QLineEdit>("startFontLineEdit")->text(), "Since **");
    EXPECT_EQ(Child<QLineEdit>("lineEditName")->text(), "Count");
    EXPECT_EQ(Data().currentDate, now.addYears(-1));
    EXPECT_EQ(Data().tipsText, "Since **");
}

TEST_F(HEditCountDialogTest, TheUnsetMomentShowsAYearFromNowInEitherDirection)
{
    struct Case { const char *name; bool isCount; QDateTime stored; QDateTime shown; QString newTip; };
    // Midnight at the start of 2000 counts as unset and is replaced by a year before or after now.
    // The third row is one second later and must stay as stored, although it is a past target for
    // a countdown.
    const Case cases[] = {
        {"count up, unset", true, QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), now.addYears(-1), "Since **"},
        {"count down, unset", false, QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), now.addYears(1), "Until **"},
        {"count down, set", false, QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1)),
         QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1)), "Until **"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no text or moment carries over from the one before.
        HEditCountDialog fresh;
        record.data.isCount = c.isCount;
        record.data.currentDate = c.stored;
        fresh.LoadResource(&record, false);
        EXPECT_EQ(fresh.findChild<QDateTimeEdit *>("dateTimeEdit")->dateTime(), c.shown);
        EXPECT_EQ(fresh.findChild<QLineEdit *>("startFontLineEdit")->text(), c.newTip);
    }
}

TEST_F(HEditCountDialogTest, DefaultTipsSpeakTheInterfacesLanguage)
{
    struct Case { const char *name; bool chinese; bool isCount; bool switched; QString tip; };
    // In English a new countdown and a switched one get the same tip; in Chinese the two differ,
    // so both ways of reaching a countdown have their own row.
    const Case cases[] = {{"English, new count", false, true, false, "Since **"},
                          {"English, new countdown", false, false, false, "Until **"},
                          {"English, switched to countdown", false, false, true, "Until **"},
                          {"Chinese, new count", true, true, false, QString::fromUtf8("**已经过去")},
                          {"Chinese, new countdown", true, false, false, QString::fromUtf8("距离**还有")},
                          {"Chinese, switched to countdown", true, false, true, QString::fromUtf8("距离**")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dialog, so the catalogues outlive it and are dropped at the end of
        // the row, before an English or Chinese row starts afresh.
        std::unique_ptr<ChineseCatalogues> language;
        if (c.chinese) {
            language = std::make_unique<ChineseCatalogues>();
            ASSERT_TRUE(language->loaded);
        }
        HEditCountDialog fresh;
        // Switched rows are loaded as a count up, because clicking a radio button that is already
        // checked toggles nothing.
        record.data.isCount = c.isCount || c.switched;
        fresh.LoadResource(&record, false);
        if (c.switched)
            fresh.findChild<QRadioButton *>("countdownRadioButton")->click();
        EXPECT_EQ(fresh.findChild<QLineEdit *>("startFontLineEdit")->text(), c.tip);
        EXPECT_EQ(fresh.GetResourceFile()->data.tipsText, c.tip);
    }
}

TEST_F(HEditCountDialogTest, SwitchingToCountdownResetsTheMoment)
{
    dialog.LoadResource(&record, true);
    // The record was loaded with true, yet the change of direction still replaces its moment with
    // a year after now.
    Child<QRadioButton>("countdownRadioButton")->click();
    EXPECT_FALSE(Data().isCount);
    EXPECT_EQ(Data().currentDate, now.addYears(1));
}

TEST_F(HEditCountDialogTest, APressLimitsTheMomentToTheAllowedSideOfNow)
{
    dialog.LoadResource(&record, true);
    auto *edit = Child<QDateTimeEdit>("dateTimeEdit");
    // The press must come first, since it sets the limit. 13 March then lies past the maximum, and
    // the edit holds it to now, 10 March at 12:00.
    QTest::mousePress(edit, Qt::LeftButton);
    edit->setDateTime(now.addDays(3));
    EXPECT_EQ(edit->dateTime(), now);
    EXPECT_EQ(Data().currentDate, now);

    Child<QRadioButton>("countdownRadioButton")->click();
    // The direction has changed, so this press sets the opposite limit: 7 March lies below the
    // minimum and is raised to now.
    QTest::mousePress(edit, Qt::LeftButton);
    edit->setDateTime(now.addDays(-3));
    EXPECT_EQ(edit->dateTime(), now);
}

TEST_F(HEditCountDialogTest, OkWritesTheKindFilesSizeAndUnits)
{
    // The id gives the output its name: abc becomes abc.png in `file`, and the same name in quotes
    // in `url`.
    record.id = "abc";
    record.data.isCount = false;
    record.data.currentDate = now.addSecs(90061); // 1 day, 1 hour, 1 minute and 1 second ahead
    record.data.multiLineChecked = true;
    dialog.LoadResource(&record, true);
    // Leaves the seconds out, which shortens the time line measured below to hours and minutes.
    Child<QCheckBox>("secondCheckBox")->click();
    Child<QLineEdit>("lineEditName")->setText("Launch");
    Child<QAbstractButton>("pushButtonOk")->click();
    ASSERT_EQ(dialog.result(), 1);
    const HCountResourceFile *copy = dialog.GetResourceFile();
    EXPECT_EQ(copy->pluginType, "countdown");
    EXPECT_EQ(copy->data.file, "abc.png");
    EXPECT_EQ(copy->data.url, "\"abc.png\"");
    EXPECT_EQ(copy->data.thumbnail, "./images/new/resources_type_timer.svg");
    EXPECT_FALSE(copy->data.selectSec);
    // The picture has three lines: the tip, "1day" and "01hour01min". Its width is twice the
    // widest line and its height twice three line heights, so a font 20 pixels high gives 2 * 3 *
    // 20 = 120.
    const QFontMetrics metrics(copy->data.selectedFont);
    const int widest = qMax(metrics.horizontalAdvance(copy->data.tipsText),
                            qMax(metrics.horizontalAdvance("1day"), metrics.horizontalAdvance("01hour01min")));
    EXPECT_EQ(copy->data.resolutionWidth, 2 * widest);
    EXPECT_EQ(copy->data.resolutionHeight, 2 * 3 * metrics.height());
}

TEST_F(HEditCountDialogTest, ClearBackgroundAndACancelledColour)
{
    dialog.LoadResource(&record, true);
    // An invalid colour is what a cancelled colour dialog returns; the text colour must stay
    // white.
    HColorPick::SetPicker([](const QColor &, QWidget *, const QString &) { return QColor(); });
    Child<QAbstractButton>("toolButtonSelectColor")->click();
    EXPECT_EQ(Data().selectTextColor, QColor(Qt::white));
    Child<QAbstractButton>("toolButtonClearBG")->click();
    // Cleared means alpha 0, and the button's style sheet has to show the same value as the copy.
    EXPECT_EQ(Data().selectBgColor, QColor(0, 0, 0, 0));
    EXPECT_EQ(Child<QAbstractButton>("toolButtonBGColor")->styleSheet(), "background-color:rgba(0, 0, 0, 0);");
}

TEST_F(HEditCountDialogTest, ThePreviewShowsTheGeneratorsPicture)
{
    dialog.LoadResource(&record, true);
    auto *picture = Child<QLabel>("labelImg");
    // The picture arrives through the event loop, so the label is polled until it holds one.
    EXPECT_TRUE(QTest::qWaitFor([picture] { return !picture->pixmap(Qt::ReturnByValue).isNull(); },
                                TestPatience::EffectMs));
    EXPECT_EQ(picture->size(), picture->pixmap(Qt::ReturnByValue).size());
}

TEST_F(HEditCountDialogTest, APreviewTickStillQueuedWhenTheDialogGoesTouchesNothing)
{
    // Carries out deletes left over from earlier tests, so that the count below finds only this
    // test's generator. The fixture's own dialog is not loaded here and adds none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto leaving = std::make_unique<HEditCountDialog>();
    leaving->LoadResource(&record, true);
    const QList<HCreateImgCountDialog *> generators = UploadProbe::Generators<HCreateImgCountDialog>();
    ASSERT_EQ(generators.size(), 1);
    QPointer<HCreateImgCountDialog> generator = generators.first();
    // Connected before any events run, so the spy would see a picture made by the tick that
    // LoadResource queued.
    QSignalSpy pictures(generator.data(), &HCreateImgCountDialog::UpdateImageDataSingal);

    // The dialog goes while that tick is still waiting; the next call delivers whatever is left of
    // it.
    leaving.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(pictures.count(), 0) << "the queued tick painted the dialog's freed copy";
    // The generator's deferred delete is sent by hand, after which the QPointer must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(generator);
}

TEST_F(HEditCountDialogTest, EndingResults)
{
    dialog.LoadResource(&record, true);
    // Cancel ends with -1 and closeBtn with 0, while OK gives 1 in the other tests, so a caller
    // can tell the three endings apart.
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [this] { Child<QAbstractButton>("pushButtonCancel")->click(); }), -1);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [this] { Child<QAbstractButton>("closeBtn")->click(); }), 0);
}

namespace {

// The operator's input, delivered as the window system does: to the dialog's
// window, which Qt routes to the widget under the pointer or with the focus.
class CountInput : public HEditCountDialogTest {
protected:
    // Keys go to the focused widget of an active window, so tests assert this before they send
    // input.
    bool ShownActive()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        return QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs);
    }
    // A click `x` pixels into the field, half way down.
    void ClickInto(QWidget *field, int x)
    {
        // The position is mapped into the dialog because the event goes to its window. On the date
        // edit, callers use x = 1 for the frame and x = 8 for the year, the first section.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          field->mapTo(&dialog, QPoint(x, field->height() / 2)));
    }
    void Press(Qt::Key key) { QTest::keyClick(dialog.windowHandle(), key); }
    // The dialog shown on a count up from `moment`: its date edit, none when the dialog is not active.
    QDateTimeEdit *ShownCountingUpFrom(const QDateTime &moment)
    {
        // The start is written to `record`, which the dialog copies, so a test can still compute
        // from it after the edit has moved.
        record.data.isCount = true;
        record.data.currentDate = moment;
        dialog.LoadResource(&record, true);
        return ShownActive() ? Child<QDateTimeEdit>("dateTimeEdit") : nullptr;
    }
};

} // namespace

TEST_F(CountInput, ASwitchGivesDefaultsOnlyToLinesTheOperatorLeftAlone)
{
    record.name = "Count";
    record.data.isCount = true;
    dialog.LoadResource(&record, false);
    ASSERT_TRUE(ShownActive());
    auto *name = Child<QLineEdit>("lineEditName");
    auto *tip = Child<QLineEdit>("startFontLineEdit");
    // Neither line has been typed in yet, so both take the countdown's defaults: "Count" becomes
    // "Countdown" and the tip changes with it.
    ClickInto(Child<QRadioButton>("countdownRadioButton"), 8);
    EXPECT_FALSE(Data().isCount);
    EXPECT_EQ(name->text(), "Countdown");
    EXPECT_EQ(tip->text(), "Until **");

    for (QLineEdit *line : {name, tip}) {
        ClickInto(line, 4);
        // Selecting all makes the first key replace the default text. Typed keys raise QLineEdit's
        // textEdited signal, which setText does not, so they count as the operator's input.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const char c : QByteArray(line == name ? "Mine" : "Since the launch"))
            QTest::keyClick(dialog.windowHandle(), c);
    }
    ASSERT_EQ(name->text(), "Mine");
    // Switching back resets the moment to a year ago but must leave both typed lines as they are.
    ClickInto(Child<QRadioButton>("countRadioButton"), 8);
    EXPECT_TRUE(Data().isCount);
    EXPECT_EQ(Data().currentDate, now.addYears(-1));
    EXPECT_EQ(name->text(), "Mine");
    EXPECT_EQ(tip->text(), "Since the launch");
    EditDialogChecks::ClickOnWindow(Child<QWidget>("pushButtonOk"));
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.GetResourceFile()->name, "Mine");
    EXPECT_EQ(Data().tipsText, "Since the launch");
}

TEST_F(CountInput, TheArrowsOnTheYearKeepTheMomentOnItsSideOfNow)
{
    struct Case { const char *name; bool isCount; Qt::Key key; };
    // Each direction is paired with the key that moves its moment towards now: later for a count
    // up, earlier for a countdown.
    const Case cases[] = {{"count up, Up", true, Qt::Key_Up}, {"count down, Down", false, Qt::Key_Down}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record.data.isCount = c.isCount;
        record.data.currentDate = QDateTime();
        dialog.LoadResource(&record, true);
        ASSERT_TRUE(ShownActive());
        auto *edit = Child<QDateTimeEdit>("dateTimeEdit");
        ClickInto(edit, 8);
        ASSERT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
        // The presses must end exactly on now; a moment beyond it would be on the wrong side for
        // its direction.
        for (int i = 0; i < 3; ++i)
            Press(c.key);
        EXPECT_EQ(edit->dateTime(), now);
        EXPECT_EQ(Data().currentDate, now);
    }
}

namespace {

// The two ways a step repeats: repeated key events, or a button kept down while the edit's own
// timer runs.
enum class Hold { UpKey, UpButton };

// While it lives, the edit's timers fire only when the test fires them: on a
// busy machine their real intervals pass between the test's own steps, on one
// edit and not the other.
class HandFiredTimers : public QObject
{
public:
    // The edit is not owned and must outlive this object, which takes its filter off again in the
    // destructor.
    explicit HandFiredTimers(QDateTimeEdit *edit) : edit(edit) { edit->installEventFilter(this); }
    ~HandFiredTimers() override { edit->removeEventFilter(this); }

    // The edit's own repeat timers fire once, as if their intervals had passed.
    void FireAll()
    {
        // registeredTimers returns a list by value, so timers started or stopped by a delivered
        // event do not disturb the loop.
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(edit)) {
            QTimerEvent event(timer.timerId);
            // Marks this event as the one the filter lets through; it is cleared again before the
            // next.
            firing = &event;
            QCoreApplication::sendEvent(edit, &event);
            firing = nullptr;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true swallows the event. Timer events are told apart by address, so only the
        // one FireAll is sending reaches the edit, and other events pass as usual.
        return watched == edit && event->type() == QEvent::Timer && event != firing;
    }

private:
    QDateTimeEdit *edit;
    const QEvent *firing = nullptr;
};

// Up held on the year of `edit` in `window` for six turns of the repeat, as the
// window system delivers it: the key repeats as marked repeats between the
// edit's own timer turns, or the up button stays pressed. `turnBegins` runs
// first in each turn. The years it stepped.
int HeldUpSteps(QWidget *window, QDateTimeEdit *edit, Hold hold, const std::function<void(int)> &turnBegins = {})
{
    QWindow *handle = window->windowHandle();
    HandFiredTimers timers(edit);
    // Taken before the first input, so the step made by the initial press is counted too.
    const int year = edit->date().year();
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, edit->mapTo(window, QPoint(8, edit->height() / 2)));
    EXPECT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
    // Four pixels in from the right edge and a quarter of the way down lies on the upper of the
    // two arrows: in an edit 100 by 24, at (96, 6).
    const QPoint upButton = edit->mapTo(window, QPoint(edit->width() - 4, edit->height() / 4));
    if (hold == Hold::UpKey)
        qt_handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    else
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, upButton);
    // `turnBegins` sees the edit before this turn's step, so at turn 3 the initial press and turns
    // 0 to 2 have taken effect.
    for (int turn = 0; turn < 6; ++turn) {
        if (turnBegins)
            turnBegins(turn);
        if (hold == Hold::UpKey) {
            // A held key arrives as release and press pairs marked as auto-repeat. The mark tells
            // the edit that the key is still down.
            qt_handleKeyEvent(handle, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
            qt_handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        }
        // Fired after the key pair, so a repeat timer that the key events left running gets its
        // turn as well.
        timers.FireAll();
    }
    // This release carries no repeat mark and ends the hold; without it the edit would go on
    // stepping.
    if (hold == Hold::UpKey)
        qt_handleKeyEvent(handle, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    else
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, upButton);
    return edit->date().year() - year;
}

} // namespace

// Far from now, a held arrow steps on as it does on any date edit, also while
// now moves on from the limit of a press on the edit's frame.
TEST_F(CountInput, AHeldUpArrowStepsOnAsOnAPlainDateEdit)
{
    // The expected count comes from a plain QDateTimeEdit held in the same way, so the test does
    // not depend on how fast Qt repeats.
    const struct {
        const char *name;
        Hold hold;
        bool nowMovesOn;
    } cases[] = {{"the Up key", Hold::UpKey, false},
                 {"the up button", Hold::UpButton, false},
                 {"the Up key, now moving on", Hold::UpKey, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting in 2006 leaves twenty yearly steps before now, so the limit does not come into
        // play.
        QDateTimeEdit plain(now.addYears(-20));
        // With the same display format the year stands first here too, where HeldUpSteps clicks.
        plain.setDisplayFormat(Child<QDateTimeEdit>("dateTimeEdit")->displayFormat());
        plain.show();
        QApplication::setActiveWindow(&plain);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&plain, TestPatience::EffectMs));
        const int plainSteps = HeldUpSteps(&plain, &plain, c.hold);
        // At least one step for each turn; otherwise two edits that both stood still would compare
        // equal.
        EXPECT_GE(plainSteps, 6);

        auto *edit = ShownCountingUpFrom(now.addYears(-20));
        ASSERT_NE(edit, nullptr);
        std::function<void(int)> turnBegins;
        if (c.nowMovesOn) {
            // The press on the frame sets the limit to the present now. The clock then gains a
            // second each turn, from 1 at turn 0 to 6 at turn 5, so that limit is out of date
            // throughout the hold.
            ClickInto(edit, 1);
            turnBegins = [this](int turn) { clock.Set(now.addSecs(turn + 1)); };
        }
        EXPECT_EQ(HeldUpSteps(&dialog, edit, c.hold, turnBegins), plainSteps);
        EXPECT_EQ(Data().currentDate, edit->dateTime());
        dialog.hide();
        // The next case builds its start and its limit from the original now.
        clock.Set(now);
    }
}

// A held Up whose repeat stopped at the limit of a press on the frame steps on
// once now has moved on.
TEST_F(CountInput, AHeldUpArrowStoppedAtTheOldLimitStepsOnOnceNowHasMovedOn)
{
    // Starts on 10 March 2024, two yearly steps short of the limit that the press on the frame
    // sets. The key press and turns 0 to 2 cover them, so at turn 3 the edit stands at now; only
    // then does the clock jump to 2046.
    auto *edit = ShownCountingUpFrom(now.addYears(-2));
    ASSERT_NE(edit, nullptr);
    ClickInto(edit, 1);
    const QDateTime later = now.addYears(20);
    HeldUpSteps(&dialog, edit, Hold::UpKey, [&](int turn) {
        if (turn == 3) {
            EXPECT_EQ(edit->dateTime(), now) << "the repeat reaches the old limit before now moves on";
            clock.Set(later);
        }
    });
    // Only the range is checked: the hold must pass the old limit and stay within the new one,
    // however many steps it makes.
    EXPECT_GT(edit->dateTime(), now);
    EXPECT_LE(edit->dateTime(), later);
    EXPECT_EQ(Data().currentDate, edit->dateTime());
}

// The limit set at the press is left behind as time goes on: a countdown target
// stepped before the new now is brought to it.
TEST_F(CountInput, ATargetSteppedBeforeANowThatMovedOnIsBroughtToIt)
{
    record.data.isCount = false;
    // The target is 10 March 2028 and the clock moves on to 10 September 2027. One step down gives
    // 10 March 2027, which is now in the past, so the edit must end on 10 September 2027.
    record.data.currentDate = now.addYears(2);
    dialog.LoadResource(&record, true);
    ASSERT_TRUE(ShownActive());
    auto *edit = Child<QDateTimeEdit>("dateTimeEdit");
    ClickInto(edit, 8);
    ASSERT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
    const QDateTime later = now.addMonths(18);
    clock.Set(later);
    Press(Qt::Key_Down);
    EXPECT_EQ(edit->dateTime(), later);
    EXPECT_EQ(Data().currentDate, later);
}

// The limit set at a press is left behind as time goes on: a reference at or
// short of it steps by key as far as the new now allows.
TEST_F(CountInput, AReferenceStepsPastTheOldLimitOnceNowHasMovedOn)
{
    struct Case { const char *name; int monthsShort; Qt::Key key; int years; };
    // Up goes from 10 March 2026 to 2027. Page Up steps ten years, from 10 September 2025 to 2035.
    // Both pass the old limit and stay below the new now in 2046.
    const Case cases[] = {{"Up, at the old limit", 0, Qt::Key_Up, 1},
                          {"Page Up, short of the old limit", 6, Qt::Key_PageUp, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the jump of the case before, so the press sets its limit at the original now.
        clock.Set(now);
        auto *edit = ShownCountingUpFrom(now.addMonths(-c.monthsShort));
        ASSERT_NE(edit, nullptr);
        ClickInto(edit, 1);
        ASSERT_EQ(edit->maximumDateTime(), now) << "the press on the frame sets the limit";
        // Selects the year while the clock still shows the original now, so the key press is the
        // first input after the jump.
        ClickInto(edit, 8);
        ASSERT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
        clock.Set(now.addYears(20));
        Press(c.key);
        // `record` still holds the starting moment, because the dialog changed only its copy.
        const QDateTime stepped = record.data.currentDate.addYears(c.years);
        EXPECT_EQ(edit->dateTime(), stepped);
        EXPECT_EQ(Data().currentDate, stepped);
        dialog.hide();
    }
}

namespace {

// What the edit's context menu offered.
struct MenuSeen {
    // Kept apart from the next field, so a menu that never opened is not mistaken for one whose
    // step was disabled.
    bool shown = false;
    bool stepUpEnabled = false;
};

// The edit's context menu runs modally: once it shows, it is read into `seen`
// and "Step up" is chosen when enabled, or the menu is closed.
void ChooseStepUpOnceTheMenuShows(MenuSeen &seen)
{
    // Queued before the menu is opened, because the call that opens it does not return until it
    // closes; the menu's own event loop runs this. `seen` is held by reference and must live until
    // then.
    QTimer::singleShot(0, [&seen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen.shown = true;
        for (QAction *action : menu->actions()) {
            // The ampersand marks the shortcut letter in the action's text and is taken out for
            // the comparison.
            if (action->text().remove('&') == "Step up" && action->isEnabled()) {
                seen.stepUpEnabled = true;
                // Return triggers the active action, so it is made active first.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        // A menu left open would keep the opening call, and with it the test, from returning.
        if (menu->isVisible())
            menu->close();
    });
}

} // namespace

// A reference at the limit of a press steps on from the context menu once now
// has moved on.
TEST_F(CountInput, TheContextMenuStepsUpPastTheOldLimitOnceNowHasMovedOn)
{
    const struct {
        const char *name;
        std::function<void(QDateTimeEdit *)> openMenu;
    } cases[] = {{"a right click on the text",
                  [this](QDateTimeEdit *edit) {
                      QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, Qt::NoModifier,
                                        edit->mapTo(&dialog, QPoint(8, edit->height() / 2)));
                  }},
                 {"the Menu key", [this](QDateTimeEdit *) {
                      // The window system turns the key into a keyboard request
                      // for the window's focused widget.
                      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint());
                      QCoreApplication::sendEvent(dialog.windowHandle(), &menuKey);
                  }}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(now);
        // The reference stands exactly on the limit, where a menu built from the old maximum would
        // offer no step up.
        auto *edit = ShownCountingUpFrom(now);
        ASSERT_NE(edit, nullptr);
        ClickInto(edit, 1);
        ASSERT_EQ(edit->maximumDateTime(), now) << "the press on the frame sets the limit";
        // Selects the year for the step and gives the edit the focus, which the Menu key case
        // needs to reach it.
        ClickInto(edit, 8);
        ASSERT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
        // Moved before the menu opens, so the state of "Step up" shows whether the edit has taken
        // the new limit.
        clock.Set(now.addYears(20));
        MenuSeen seen;
        ChooseStepUpOnceTheMenuShows(seen);
        c.openMenu(edit);
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.stepUpEnabled);
        // One step of a year, from 10 March 2026 to 10 March 2027, well below the new now in 2046.
        EXPECT_EQ(edit->dateTime(), now.addYears(1));
        EXPECT_EQ(Data().currentDate, now.addYears(1));
        dialog.hide();
    }
}

// The second click of a double click on the up arrow steps on from the limit
// of the first once now has moved on between them.
TEST_F(CountInput, ADoubleClickOnTheUpArrowStepsPastTheLimitOfItsFirstClick)
{
    // Starts on 10 March 2025, one step from the limit: the first click reaches 2026, the clock
    // jumps, and the second click must reach 2027.
    auto *edit = ShownCountingUpFrom(now.addYears(-1));
    ASSERT_NE(edit, nullptr);
    ClickInto(edit, 8);
    ASSERT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
    // Now moves on as the first click reaches the limit of its press.
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, &dialog, [this](const QDateTime &moment) {
        // Reacting to the edit's own change puts the jump between the two clicks, which
        // mouseDClick sends without a pause for the test to act in.
        if (moment == now)
            clock.Set(now.addYears(20));
    });
    const QPoint upButton = edit->mapTo(&dialog, QPoint(edit->width() - 4, edit->height() / 4));
    QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, upButton);
    EXPECT_EQ(edit->dateTime(), now.addYears(1)) << "the first click stops at its limit, the second steps on";
    EXPECT_EQ(Data().currentDate, now.addYears(1));
}

// Enter in a field does what OK does, or nothing; never a colour dialog.
TEST_F(CountInput, EnterInAFieldOpensNoColourDialog)
{
    int colourDialogs = 0;
    // Counts calls instead of opening a modal dialog. It returns a valid colour, so a picker that
    // was wrongly called would also change the background checked below.
    HColorPick::SetPicker([&](const QColor &, QWidget *, const QString &) {
        ++colourDialogs;
        return QColor(Qt::red);
    });
    record.name = "Count";
    dialog.LoadResource(&record, true);
    const QColor background = Data().selectBgColor;
    // QDialog turns Enter into a click on its default button, and push buttons can become that by
    // auto-default, so Enter is tried from each kind of field.
    for (const char *name : {"lineEditName", "startFontLineEdit", "dateTimeEdit"}) {
        SCOPED_TRACE(name);
        // Enter may have accepted and hidden the dialog for the previous field; the result is
        // cleared and the dialog shown again, so each field is judged alone.
        dialog.setResult(0);
        ASSERT_TRUE(ShownActive());
        ClickInto(Child<QWidget>(name), 8);
        ASSERT_TRUE(Child<QWidget>(name)->hasFocus());
        Press(Qt::Key_Return);
        EXPECT_EQ(colourDialogs, 0);
        EXPECT_EQ(Data().selectBgColor, background);
        // Either Enter did nothing and the dialog is still open, or it was accepted with 1;
        // closing with another result fails.
        EXPECT_TRUE(dialog.isVisible() || dialog.result() == 1);
    }
}

TEST(HD3DCountAreaUnitEdit, SavesTheAcceptedCopyBeforeTakingIt)
{
    Lumo::HFontSubstitution::Install();
    Lumo::HD3DCountAreaUnit unit(1, "");
    EditDialogChecks::ExpectEditCommitsOnlySavedCopies(unit, "pushButtonOk");
}

TEST(HD3DCountAreaUnitEdit, KeepsTheLibrarysRename)
{
    Lumo::HFontSubstitution::Install();
    Lumo::HD3DCountAreaUnit unit(1, "");
    Lumo::IHResourceFile *record = unit.getIHResourceFile();
    ASSERT_NE(record, nullptr);
    record->name = "Countdown";
    // The unit's own record gets a path and is saved there first, so the edit starts from a record
    // that has a file.
    record->fileDes = TestEnvironment::TempRoot() + "/renamed-count.lmpr";
    ASSERT_TRUE(record->Save(record->fileDes));
    // Runs on the dialog the unit opens and accepts it through a real click on its window.
    EditDialogChecks::ExpectEditKeepsTheLibrarysRename(unit, [](QDialog *dialog) {
        EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("pushButtonOk"));
    });
}

TEST(HEditCountDialogTexts, ShowInChinese)
{
    Lumo::HCountResourceFile empty;
    // Without a name the record brings up the dialog's texts about a missing name.
    empty.name.clear();
    EditDialogChecks::ExpectChineseNameTexts(
        [&empty] {
            // Built inside the callback, so the check decides when the dialog creates its texts.
            // `empty` is captured by reference and outlives the call.
            auto *dialog = new HEditCountDialog;
            dialog->LoadResource(&empty, true);
            return dialog;
        },
        "pushButtonOk");
}
