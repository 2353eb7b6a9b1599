#include "FloatingWidget.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int kLongName = 18;

} // namespace

FloatingWidget::FloatingWidget(QScreen *screen, const QString &text, QWidget *parent)
    : QWidget(parent)
    , screen_(screen)
{
    auto *layout = new QHBoxLayout(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    winId();
    const QRect geometry = screen_->geometry();
    move(geometry.topLeft());
    auto *label = new QLabel(text, this);
    label->setStyleSheet("QLabel { background-color: rgba(0, 0, 0, 150); color: white; padding: 0px; }");
    QFont font;
    const int pixelSize = FontPixelSize(geometry.width(), text.size());
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    setLayout(layout);
    setAttribute(Qt::WA_NativeWindow);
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
