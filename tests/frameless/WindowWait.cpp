/*
 * Requests the maximised state, then runs the event loop until geometry and state both agree,
 * returning false if the patience runs out first.
 */
#include "WindowWait.h"

#include "TestPatience.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

bool MaximizeAndWait(QWidget *window)
{
    window->showMaximized();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    return QTest::qWaitFor([&] { return window->geometry() == workArea && window->isMaximized(); },
                            TestPatience::EffectMs);
}
