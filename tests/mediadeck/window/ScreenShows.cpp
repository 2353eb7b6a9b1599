/*
 * Takes the centre pixel of the window's own rendering, then polls that one pixel on the primary
 * screen until both are exactly equal, or gives false when the time runs out.
 */
#include "ScreenShows.h"

#include "TestPatience.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

bool WaitUntilTheScreenShows(QWidget &window)
{
    const QPoint centre = window.rect().center();
    const QColor painted = window.grab().toImage().pixelColor(centre);
    const QPoint onScreen = window.mapToGlobal(centre);
    return QTest::qWaitFor(
        [&] {
            const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage();
            return !shown.isNull() && shown.pixelColor(0, 0) == painted;
        },
        TestPatience::EffectMs);
}
