// The display labels as the X server shows them: Xvfb runs no compositor, so
// what counts is the screen itself, not the widgets' own render.
#include "FloatingWidget.h"
#include "HScreenAddDialog.h"
#include "ModalDialogs.h"
#include "ScreenManageDialogFixtures.h"
#include "TestPatience.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char kDisplay[] = "\\\\.\\DISPLAY1";

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QImage Shot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool Black(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

QRect GlobalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The pixels of `area` that the window draws in some colour but that show
// black on the screen; `spared` is not looked at.
int Blackened(const QImage &shot, QWidget *window, const QRect &area, const QRegion &spared = QRegion())
{
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect looked = area & GlobalRect(window) & shot.rect();
    int count = 0;
    for (int y = looked.top(); y <= looked.bottom(); ++y) {
        for (int x = looked.left(); x <= looked.right(); ++x) {
            const QPoint at(x, y);
            if (!spared.contains(at) && Black(shot.pixel(at)) && !Black(own.pixel(at - window->pos())))
                ++count;
        }
    }
    return count;
}

void Click(QWidget *top, QWidget *target, const QPoint &at)
{
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, at));
}

// While it lives, a window of the test owns the selection by which a
// compositing window manager makes itself known.
class StandInCompositor
{
public:
    StandInCompositor()
        : connection(xcb_connect(nullptr, &screenNumber))
    {
        if (xcb_connection_has_error(connection))
            return;
        const xcb_setup_t *setup = xcb_get_setup(connection);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int k = 0; k < screenNumber; ++k)
            xcb_screen_next(&screens);
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
        if (!atom)
            return;
        xcb_set_selection_owner(connection, window, atom->atom, XCB_CURRENT_TIME);
        free(atom);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // a round trip
        claimed = true;
    }
    ~StandInCompositor() { xcb_disconnect(connection); }
    StandInCompositor(const StandInCompositor &) = delete;
    StandInCompositor &operator=(const StandInCompositor &) = delete;

    bool claimed = false;

private:
    int screenNumber = 0;
    xcb_connection_t *connection;
    xcb_window_t window = 0;
};

// Where the label shows, at the screen's corner, and a margin round it; the
// rest of the screen may hold other tests' windows.
const QRect kAroundTheLabel(0, 0, 640, 200);

class ScreenLabelsTest : public ScreenDialogTest
{
protected:
    void SetUp() override
    {
        Prepare({{kDisplay, QGuiApplication::primaryScreen()->geometry(), true}}, "screen-labels-");
    }

    // The dialog at the screen's corner, under the label, as the screen shows it.
    void ShowUnderTheLabel(ScreenDialogProbe &dialog)
    {
        ASSERT_EQ(dialog.floatingLabels_.size(), 1);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
        // It opens centred; the label's corner is what matters, and the rest of
        // the screen is left to other tests' windows.
        dialog.setGeometry(QRect(QPoint(0, 0), kAroundTheLabel.size()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.windowHandle()->position() == QPoint(0, 0); },
                                    TestPatience::EffectMs));
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return BlackenedAroundTheName(Shot(), dialog) == 0; },
                                    TestPatience::EffectMs))
            << "the dialog is drawn before its label shows";
    }

    static void WaitForTheName(const FloatingWidget *label)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return label->isVisible() && NameShows(*label); },
                                    TestPatience::EffectMs));
    }

    // The dialog's pixels round the label that show black on the screen. The
    // canvases are drawn by their render threads, not by the dialog's render.
    // `over` is a window lying over the dialog, whose pixels are not the dialog's.
    static int BlackenedAroundTheName(const QImage &shot, ScreenDialogProbe &dialog, const QWidget *over = nullptr)
    {
        const FloatingWidget *label = dialog.floatingLabels_[0];
        QRegion spared(GlobalRect(label->findChild<QLabel *>()));
        if (over)
            spared += over->frameGeometry();
        for (const char *canvas : {"d3dMainScrollArea", "d3dMainScrollArea_2"})
            spared += GlobalRect(dialog.findChild<QWidget *>(canvas));
        return Blackened(shot, &dialog, kAroundTheLabel, spared);
    }
};

} // namespace

// One run on the one screen: the add-port dialog's labels, then Screen Tip's.
TEST_F(ScreenLabelsTest, LabelsCoverNothingButTheirNamesAndTheAddPortDialogTakesClicks)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    ScreenDialogProbe dialog(QString(), configFile);
    ShowUnderTheLabel(dialog);
    FloatingWidget *label = dialog.floatingLabels_[0];
    int addDialogBlackened = -1;
    int labelBlackened = -1;
    ModalDialogs::Closer bind([&](QDialog *shown) {
        auto *add = qobject_cast<HScreenAddDialog *>(shown);
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(add, TestPatience::EffectMs));
        auto *ok = add->findChild<QPushButton *>("pushButtonOK");
        WaitForTheName(label);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Black(Shot().pixel(GlobalRect(ok).center())); },
                                    TestPatience::EffectMs));
        const QImage shot = Shot();
        // The parts that paint their whole ground, inside their edges, which
        // the pointer's hover may change.
        QTableWidget *table = add->GetTableWidget();
        const QMargins edge(3, 3, 3, 3);
        addDialogBlackened =
            Blackened(shot, add, GlobalRect(table->viewport()) - edge) + Blackened(shot, add, GlobalRect(ok) - edge);
        // The add-port dialog opens centred over this one, over the label's corner.
        labelBlackened = BlackenedAroundTheName(shot, dialog, add);
        Click(add, table->viewport(), table->visualItemRect(table->item(1, 0)).center());
        Click(add, ok, ok->rect().center());
    });
    dialog.AddDisplayPort();

    ASSERT_EQ(bind.Seen(), QStringList{"HScreenAddDialog"});
    EXPECT_EQ(addDialogBlackened, 0) << "the add-port dialog shows black";
    EXPECT_EQ(labelBlackened, 0) << "the label window covers the dialog in black beyond its name";
    EXPECT_EQ(dialog.screenAddDialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog.screenAddDialog_->selectedRow, 1) << "the display's row";
    EXPECT_FALSE(label->isVisible()) << "Screen Tip is off: the label goes with the add-port dialog";

    auto *tip = dialog.findChild<QToolButton *>("toolButton_ScreenTip");
    Click(&dialog, tip, tip->rect().center());
    WaitForTheName(label);
    EXPECT_EQ(BlackenedAroundTheName(Shot(), dialog), 0) << "Screen Tip's label covers the dialog in black";
    EXPECT_FALSE(label->testAttribute(Qt::WA_TranslucentBackground));

    // Where a compositor blends windows, the ground stays half-transparent.
    const StandInCompositor compositor;
    ASSERT_TRUE(compositor.claimed);
    const FloatingWidget blended(QGuiApplication::primaryScreen(), "Main Port1", nullptr);
    EXPECT_TRUE(blended.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_GT(blended.layout()->contentsMargins().left(), 0);
}
