#pragma once

#include "StagecoreGlobal.h"

#include <QPoint>
#include <QWidget>
#include <dxgi.h>

#include <atomic>

namespace Ui {
class HDeputyWindow;
}

// The frameless window one deputy output draws into; it covers the output and
// paints nothing itself. The operator unlocks it from its context menu to drag
// it; a close request never closes it.
class STAGECORE_EXPORT HDeputyWindow : public QWidget
{
    Q_OBJECT

public:
    // On the primary display it stays below the operator's windows, elsewhere on top.
    HDeputyWindow(QWidget *parent, bool primary);
    ~HDeputyWindow() override;

    void SetOutputDesc(const DXGI_OUTPUT_DESC *desc);
    void SetLocked(bool locked);
    bool IsLocked() const { return locked; }
    // Off the primary display it stays above every window, unless it was
    // moved over the primary display, where the operator's windows lie.
    bool StaysOnTop() const { return !primary && !keptBelow; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowLockMenu(const QPoint &at);
    void KeepBelowOverOperatorsDisplay();

    Ui::HDeputyWindow *form;
    QPoint pressGlobal;
    QPoint pressLocal;
    // Read by mouse events on the GUI thread; the engine's monitor thread sets it.
    std::atomic<bool> locked{true};
    float pixelRatio = 1.0f;
    DXGI_OUTPUT_DESC outputDesc = {};
    bool primary;
    // Lowered below the operator's windows while it lies over the primary display.
    bool keptBelow = false;
};
