/*
 * Drives panel controls with focus, key and pointer events, and reads back what panels and rows
 * show. The active window comes first, since focus depends on it, and typing depends on focus in
 * turn. Waits are bounded by TestPatience::EffectMs and end in false on a timeout. The row readers
 * push fresh copies of the unit's state into the row before they look at it.
 */
#include "AreaPanelFixtures.h"

#include "TestPatience.h"
#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnitBase.h"
#include "areapanels/HPlayListImageButton.h"
#include "areapanels/IHAreaPlayState.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QTest>

namespace AreaPanelFixtures {

bool ShowActive(QWidget &widget)
{
    widget.show();
    // A widget has keyboard focus only in the active window, so Focus fails on a window that was
    // shown but not activated.
    QApplication::setActiveWindow(&widget);
    return QTest::qWaitForWindowActive(&widget, TestPatience::EffectMs);
}

bool Focus(QWidget *control)
{
    if (!control)
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([control] { return control->hasFocus(); }, TestPatience::EffectMs);
}

bool Type(QWidget *control, const QString &text)
{
    if (!Focus(control))
        return false;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    else
        return false;
    // An empty text has no key event to carry it, so Backspace deletes the selection instead.
    if (text.isEmpty())
        QTest::keyClick(control, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, text, Qt::NoModifier);
    // A field that takes an entry only once it is confirmed gets its Return.
    auto *spin = qobject_cast<QAbstractSpinBox *>(control);
    // With keyboard tracking off, a spin box reports its value only on Return or loss of focus.
    // Line edits get no Return here.
    if (spin && !spin->keyboardTracking())
        QTest::keyClick(control, Qt::Key_Return);
    return true;
}

bool Hover(QWidget *widget)
{
    // From outside, so that a pointer left there by an earlier window enters anew.
    QTest::mouseMove(widget->window(), QPoint(-20, -20));
    QTest::mouseMove(widget);
    return QTest::qWaitFor([widget] { return widget->underMouse(); }, TestPatience::EffectMs);
}

bool Unhover(QWidget *widget)
{
    QTest::mouseMove(widget->window(), QPoint(-20, -20));
    return QTest::qWaitFor([widget] { return !widget->underMouse(); }, TestPatience::EffectMs);
}

bool SameIcon(const QIcon &a, const QIcon &b)
{
    // Compares pixels, so separately built icons can match; two icons without a picture also count
    // as equal.
    return a.pixmap(16).toImage() == b.pixmap(16).toImage();
}

QLabel *AnimationLabel(const QWidget &button)
{
    for (QLabel *label : button.findChildren<QLabel *>())
        if (label->movie())
            return label;
    return nullptr;
}

// The label must have a movie, as one returned by AnimationLabel does; movie() is not checked for
// null.
bool Animating(const QLabel &animation)
{
    return animation.isVisible() && animation.movie()->state() == QMovie::Running;
}

namespace {

// Hands the row the unit's state, as the engine reports it.
void ReportState(IHAreaPlayState &row, Lumo::IHD3DAreaUnitBase &unit)
{
    const Lumo::IHD3DAreaUnitBase::StateRecordCopies copies = unit.CopyStateRecords();
    // A row living in the calling thread handles this before the call returns, while `copies`
    // still owns the records behind the raw pointers.
    QMetaObject::invokeMethod(&row, "AreaStateChangedSlot", Q_ARG(int, unit.GetId()),
                              Q_ARG(Lumo::IHAreaStateModel *, copies.state.get()),
                              Q_ARG(Lumo::IHAreaStateModel *, copies.restore.get()));
}

} // namespace

QString RowTimeText(IHAreaPlayState &row, Lumo::IHD3DAreaUnitBase &unit)
{
    ReportState(row, unit);
    auto *label = row.findChild<QLabel *>("labelPlayDuration");
    // An empty result can also mean that the row has no label of that name.
    return label ? label->text() : QString();
}

QImage RowThumbnail(IHAreaPlayState &row, Lumo::IHD3DAreaUnitBase &unit)
{
    ReportState(row, unit);
    auto *button = row.findChild<HPlayListImageButton *>("labelImg");
    return button ? button->image().toImage() : QImage();
}

} // namespace AreaPanelFixtures
