// Where the playlist editor (Add Composite Resources) opens on a real display,
// with no window manager and under one: the host opens it without an opener,
// often just after the busy indicator showed over the operator's window.
#include "FramelessBar.h"
#include "HLoading.h"
#include "HPlayingListEditDialog.h"
#include "ModalDialogs.h"
#include "PlaylistEditorFixtures.h"
#include "QtPrinters.h"
#include "StyleWindow.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace PlaylistEditorFixtures;

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Until the server has the window on the screen and a manager is done with it.
bool Settled(XDesk &desk, const QWidget &window)
{
    return QTest::qWaitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); },
                           TestPatience::EffectMs)
        && (!desk.ManagerRuns() || desk.SyncWithManager());
}

// Restored, away from the middle of the screen: a place centred on the screen
// is not one centred over it. Whether it settled.
bool ShowOperatorsWindow(XDesk &desk, StyleWindow &main, const QRect &area)
{
    main.setMenuWidget(main.GetTitleBar());
    main.setCentralWidget(new QWidget);
    main.setGeometry(QRect(area.topLeft() + QPoint(40, 60), QSize(area.width() * 2 / 3, area.height() - 120)));
    main.show();
    main.activateWindow();
    return Settled(desk, main);
}

// How far the window's centre lies from where it should: centred on `centre`,
// moved inside the area.
int OffCentre(const QRect &window, const QPoint &centre, const QRect &area)
{
    QRect place(QPoint(), window.size());
    place.moveCenter(centre);
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    return (window.center() - place.center()).manhattanLength();
}

// Opens a new editor, as the host makes one at each opening, and checks where
// the server has it once settled: centred over the main window.
void ExpectOpensCentred(XDesk &desk, Folder &folder, const QRect &mainPlace, const QRect &area)
{
    auto list = List({});
    HPlayingListEditDialog editor(nullptr, list.get(), folder.Library(), nullptr, &LoadTimedRow);
    editor.setModal(true);
    QRect shown;
    ModalDialogs::ExecWith(editor, [&] {
        if (Settled(desk, editor))
            shown = desk.RootGeometry(&editor);
        editor.reject();
    });
    // Its layout may still widen it a little after it was placed.
    constexpr int LaterGrowth = 10;
    EXPECT_LE(OffCentre(shown, mainPlace.center(), area), LaterGrowth)
        << "shown " << ::testing::PrintToString(shown) << ", main window " << ::testing::PrintToString(mainPlace);
}

// A compositing manager beside the window manager, as on many desktops: it
// redirects every window off the screen, which changes when the window manager
// hears of a new one. Started for the test where none runs yet.
class Compositor
{
public:
    Compositor()
    {
        process_.start(QStringLiteral("xcompmgr"), QStringList());
    }
    ~Compositor()
    {
        process_.kill();
        process_.waitForFinished();
    }
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;

    // Once it owns the screen's compositing selection (or another one does).
    bool Runs(XDesk &desk) const
    {
        // The server tells no watcher of a selection's new owner: asked again.
        return QTest::qWaitFor([&] { return desk.SelectionOwner("_NET_WM_CM_S0") != XCB_NONE; },
                               TestPatience::EffectMs);
    }

private:
    QProcess process_;
};

} // namespace

TEST(PlaylistEditorPlace, OpensCentredOverTheOperatorsWindowWhetherTheBusyIndicatorShowsOrWent)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    struct Case {
        const char *name;
        bool indicatorStays;
    };
    const Case cases[] = {{"the indicator still up", true}, {"the indicator gone", false}};
    XDesk desk;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    StyleWindow main(nullptr);
    ASSERT_TRUE(ShowOperatorsWindow(desk, main, area));
    Folder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HLoading loading(nullptr);
        QRect indicatorPlace(0, 0, 320, 320);
        indicatorPlace.moveCenter(main.geometry().center());
        loading.setGeometry(indicatorPlace);
        loading.Start();
        loading.show();
        ASSERT_TRUE(Settled(desk, loading));
        if (!c.indicatorStays) {
            loading.Stop();
            loading.hide();
        }

        ExpectOpensCentred(desk, folder, desk.RootGeometry(&main), area);
        loading.hide();
    }
}

TEST(PlaylistEditorPlace, OpensCentredOverTheOperatorsWindowAtEveryOpeningUnderACompositor)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    Compositor compositor;
    ASSERT_TRUE(compositor.Runs(desk)) << "xcompmgr took no hold of the screen";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    StyleWindow main(nullptr);
    ASSERT_TRUE(ShowOperatorsWindow(desk, main, area));
    const QRect mainPlace = desk.RootGeometry(&main);
    Folder folder;
    for (int opening = 1; opening <= 10; ++opening) {
        SCOPED_TRACE(opening);
        ExpectOpensCentred(desk, folder, mainPlace, area);
    }
}
