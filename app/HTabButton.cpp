/*
 * Paints a page button and keeps its icon, a child label, in step with its state. The property
 * setters ignore a value that is already set; otherwise they store it, refresh what depends on it
 * and emit the change signal. Mouse events update the hover, press and selection flags, and from
 * selection and hover follow the text colour, the underline and the choice of icon. Text and
 * underline are drawn in paintEvent, while the icon label is placed by hand whenever the geometry
 * changes.
 */
#include "HTabButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QColor BackgroundColor("#262B36");
constexpr int TextPixelSize = 13;
}

HTabButton::HTabButton(QWidget *parent)
    : QWidget(parent)
    , iconLabel_(new QLabel(this))
{
    iconLabel_->setObjectName("tabButtonIcon");
    iconLabel_->setAlignment(Qt::AlignCenter);
    iconLabel_->setStyleSheet("margin: 2px;background-color: transparent;");
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

HTabButton::HTabButton(const QString &text, QWidget *parent)
    : HTabButton(parent)
{
    // The textChanged this emits reaches no one, since nothing can be connected during
    // construction.
    setText(text);
}

void HTabButton::setText(const QString &text)
{
    // Returning on an equal value also ends the loop when two properties are bound to each other.
    if (text_ == text)
        return;
    text_ = text;
    // The size hint follows the text: the row lays the button out again.
    updateGeometry();
    update();
    emit textChanged(text_);
}

void HTabButton::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
    emit colorChanged(color_);
}

void HTabButton::setNormalColor(const QColor &color)
{
    if (normalColor_ == color)
        return;
    normalColor_ = color;
    update();
    emit normalColorChanged(normalColor_);
}

void HTabButton::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    // The icon lives in a label that paintEvent does not draw, so update() alone would leave the
    // old picture.
    refreshIcon();
    update();
    emit selectedChanged(selected_);
}

void HTabButton::setUnderlineHeight(int height)
{
    if (height <= 0 || underlineHeight_ == height)
        return;
    underlineHeight_ = height;
    update();
    emit underlineHeightChanged(underlineHeight_);
}

void HTabButton::setIconSize(int size)
{
    if (size <= 0 || iconSize_ == size)
        return;
    iconSize_ = size;
    placeIconLabel();
    emit iconSizeChanged(iconSize_);
}

void HTabButton::setSpacing(int spacing)
{
    if (spacing < 0 || spacing_ == spacing)
        return;
    spacing_ = spacing;
    placeIconLabel();
    emit spacingChanged(spacing_);
}

void HTabButton::setShowUnderlineOnHover(bool show)
{
    if (showUnderlineOnHover_ == show)
        return;
    showUnderlineOnHover_ = show;
    update();
    emit showUnderlineOnHoverChanged(show);
}

void HTabButton::setShowUnderlineOnNormal(bool show)
{
    if (showUnderlineOnNormal_ == show)
        return;
    showUnderlineOnNormal_ = show;
    update();
    emit showUnderlineOnNormalChanged(show);
}

void HTabButton::setCheckable(bool checkable)
{
    if (checkable_ == checkable)
        return;
    checkable_ = checkable;
    emit checkableChanged(checkable);
}

void HTabButton::setIcons(const QIcon &normal, const QIcon &selected)
{
    // While both pixmaps are set they take precedence, and these icons are not shown.
    normalIcon_ = normal;
    selectedIcon_ = selected;
    refreshIcon();
}

void HTabButton::setIcon(const QIcon &normal)
{
    normalIcon_ = normal;
    refreshIcon();
}

void HTabButton::setSelectedIcon(const QIcon &selected)
{
    selectedIcon_ = selected;
    refreshIcon();
}

void HTabButton::setPixmaps(const QPixmap &normal, const QPixmap &active)
{
    normalPixmap_ = normal;
    activePixmap_ = active;
    normalIcon_ = QIcon();
    selectedIcon_ = QIcon();
    refreshIcon();
}

void HTabButton::setPixmaps(const QString &normalFile, const QString &activeFile)
{
    setPixmaps(QPixmap(normalFile), QPixmap(activeFile));
}

void HTabButton::setNormalStyle(const QColor &normalColor, const QIcon &normal, bool showUnderlineOnNormal)
{
    // Going through the setters means a change signal is sent only for a value that differs.
    setNormalColor(normalColor);
    normalIcon_ = normal;
    setShowUnderlineOnNormal(showUnderlineOnNormal);
    refreshIcon();
    update();
}

QRect HTabButton::textRect() const
{
    const QFontMetrics metrics(font());
    // With icon size 16 and spacing 2 the text starts at x = 26. At height 32, underline 2 and
    // font height 16, y is (32 - 2 - 16) / 2 + 2 = 9.
    return QRect(iconSize_ + spacing_ + 8, (height() - underlineHeight_ - metrics.height()) / 2 + 2,
                 metrics.horizontalAdvance(text_), metrics.height());
}

QRect HTabButton::underlineRect() const
{
    // QRect::right() is x + width - 1: text 40 wide at x = 26 ends at 65, so the underline is 70
    // wide.
    return QRect(0, height() - underlineHeight_, textRect().right() + 5, underlineHeight_);
}

QSize HTabButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Text 40 wide with icon 16 and spacing 2 asks for 40 + 16 + 2 + 20 = 78 pixels.
    return QSize(metrics.horizontalAdvance(text_) + iconSize_ + spacing_ + 20,
                 std::max(iconSize_, metrics.height()) + underlineHeight_ + 2);
}

QSize HTabButton::minimumSizeHint() const
{
    return QSize(60, underlineHeight_ + 30);
}

void HTabButton::toggle()
{
    if (!checkable_)
        return;
    // Flips the selection either way and then reports a click, also when the button was just
    // deselected.
    setSelected(!selected_);
    emit clicked();
}

void HTabButton::setChecked(bool checked)
{
    if (!checkable_)
        return;
    setSelected(checked);
    // Checking reports a click even if the button was already selected; unchecking does not.
    if (checked)
        emit clicked();
}

void HTabButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Arms the click; a release without this flag does nothing.
        pressed_ = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void HTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        // Releasing outside the button drops the press without a click.
        if (rect().contains(event->pos())) {
            // Selection comes first, so receivers of clicked see the new state. A second click
            // does not deselect.
            if (checkable_)
                setSelected(true);
            emit clicked();
        }
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void HTabButton::enterEvent(QEvent *event)
{
    hovered_ = true;
    refreshIcon();
    update();
    QWidget::enterEvent(event);
}

void HTabButton::leaveEvent(QEvent *event)
{
    hovered_ = false;
    // A press is forgotten once the pointer has left, so a later release does not count as a
    // click.
    pressed_ = false;
    refreshIcon();
    update();
    QWidget::leaveEvent(event);
}

void HTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background covers the whole widget and must be painted before the text and underline.
    painter.fillRect(rect(), BackgroundColor);

    const QColor current = selected_ ? color_ : normalColor_;
    if (!text_.isEmpty()) {
        painter.setPen(current);
        QFont textFont = painter.font();
        textFont.setPixelSize(TextPixelSize);
        painter.setFont(textFont);
        painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }
    if (underlineShown()) {
        // Without a pen the rectangle keeps its exact height; an outline would enlarge it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(current, Qt::SolidPattern));
        painter.drawRect(underlineRect());
    }
}

void HTabButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The icon is centred vertically, so its place depends on the height. The constructor does not
    // place it.
    placeIconLabel();
}

bool HTabButton::underlineShown() const
{
    if (selected_)
        return true;
    // The hover setting replaces the normal one rather than adding to it: with hover off and
    // normal on, the underline disappears under the pointer.
    return hovered_ ? showUnderlineOnHover_ : showUnderlineOnNormal_;
}

QPixmap HTabButton::currentIconPixmap() const
{
    const bool active = selected_ || hovered_;
    // The pixmap pair is used only when both are present; otherwise the icons decide.
    if (!normalPixmap_.isNull() && !activePixmap_.isNull())
        return active ? activePixmap_ : normalPixmap_;
    // Without a normal icon nothing is returned, even if a selected icon is set.
    if (normalIcon_.isNull())
        return QPixmap();
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QSize size(iconSize_, iconSize_);
    const QIcon &icon = active && !selectedIcon_.isNull() ? selectedIcon_ : normalIcon_;
    return icon.pixmap(size, mode, QIcon::Off);
}

void HTabButton::refreshIcon()
{
    const QPixmap pixmap = currentIconPixmap();
    // With no pixmap to show, the label keeps its previous picture.
    if (!pixmap.isNull())
        iconLabel_->setPixmap(pixmap);
}

void HTabButton::placeIconLabel()
{
    // Centred above the underline: height 32, underline 2 and icon 16 give y = (32 - 2 - 16) / 2 =
    // 7.
    iconLabel_->move(2, (height() - underlineHeight_ - iconSize_) / 2);
}
