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
    // Restored, away from the middle of the screen: a place centred on the
    // screen is not one centred over it.
    StyleWindow main(nullptr);
    main.setMenuWidget(main.GetTitleBar());
    main.setCentralWidget(new QWidget);
    main.setGeometry(QRect(area.topLeft() + QPoint(40, 60), QSize(area.width() * 2 / 3, area.height() - 120)));
    main.show();
    main.activateWindow();
    ASSERT_TRUE(Settled(desk, main));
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

        auto list = List({});
        HPlayingListEditDialog editor(nullptr, list.get(), folder.Library(), nullptr, &LoadTimedRow);
        editor.setModal(true);
        QRect shown;
        ModalDialogs::ExecWith(editor, [&] {
            if (Settled(desk, editor))
                shown = desk.RootGeometry(&editor);
            editor.reject();
        });
        const QRect mainPlace = desk.RootGeometry(&main);
        // Its layout may still widen it a little after it was placed.
        constexpr int LaterGrowth = 10;
        EXPECT_LE(OffCentre(shown, mainPlace.center(), area), LaterGrowth)
            << "shown " << ::testing::PrintToString(shown) << ", main window " << ::testing::PrintToString(mainPlace);
        loading.hide();
    }
}
