#pragma once

#include "TestPatience.h"

#include <QPoint>
#include <functional>

class QWidget;

// Mouse events sent straight to a view's viewport, at viewport positions; the
// global position follows from the viewport unless one is given.
namespace ViewMouse {

void Press(QWidget *viewport, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void Move(QWidget *viewport, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);
void Release(QWidget *viewport, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// Processes events until `done` holds or `ms` pass (the test's patience unless
// told); returns `done()`.
bool WaitUntil(const std::function<bool()> &done, int ms = TestPatience::EffectMs);

} // namespace ViewMouse
