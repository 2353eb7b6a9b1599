#include "FloatingWidget.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include <xcb/xcb.h>

#include <memory>

namespace {

constexpr int kLongName = 18;

const char kSeeThroughGround[] = "QLabel { background-color: rgba(0, 0, 0, 150); color: white; padding: 0px; }";
const char kOpaqueGround[] = "QLabel { background-color: black; color: white; padding: 0px; }";

// On X a window manager that composites owns the selection _NET_WM_CM_S<screen>.
// Other window systems always blend translucent windows.
bool ScreenComposited()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> connection(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> atom(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 0, name.size(), name.constData()),
                              nullptr),
        free);
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void *)> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), atom->atom),
                                      nullptr),
        free);
    return owner && owner->owner != XCB_NONE;
}

} // namespace

FloatingWidget::FloatingWidget(QScreen *screen, const QString &text, QWidget *parent)
    : QWidget(parent)
    , screen_(screen)
{
    auto *layout = new QHBoxLayout(this);
    // The outputs on the other displays stay on top past any window manager:
    // the label must too, or a manager would keep it under the output of its
    // own display.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    // Without a compositor nothing blends a translucent window with what lies
    // below: its clear margins and its half-clear ground would cover the
    // dialogs in black. There the window is the name's opaque ground alone.
    const bool composited = ScreenComposited();
    if (composited)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        layout->setContentsMargins(0, 0, 0, 0);
    winId();
    const QRect geometry = screen_->geometry();
    move(geometry.topLeft());
    label_ = new QLabel(this);
    label_->setStyleSheet(composited ? kSeeThroughGround : kOpaqueGround);
    label_->setAlignment(Qt::AlignCenter);
    ShowText(text);
    layout->addWidget(label_);
    setLayout(layout);
    setAttribute(Qt::WA_NativeWindow);
}

void FloatingWidget::SetText(const QString &text)
{
    if (text == label_->text())
        return;
    ShowText(text);
    adjustSize();
}

void FloatingWidget::ShowText(const QString &text)
{
    QFont font;
    const int pixelSize = screen_ ? FontPixelSize(screen_->geometry().width(), text.size()) : 0;
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label_->setFont(font);
    label_->setText(text);
}

int FloatingWidget::FontPixelSize(int screenWidth, int length)
{
    if (length <= 0)
        return 0;
    const float third = float(screenWidth) / 3.0f;
    const int size = length < kLongName ? int(third / float(length)) : int(3.0f * third / float(length));
    return size < 1 ? 0 : size;
}

bool FloatingWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // Changing the flags of a shown window hides it: the two shows bring it back
    // on top again instead of a tool tip.
    const Qt::WindowFlags flags = windowFlags();
    if (flags & Qt::WindowStaysOnTopHint) {
        setWindowFlags(flags & ~Qt::WindowStaysOnTopHint);
        show();
        setWindowFlags(flags);
        show();
    }
    return true;
}
