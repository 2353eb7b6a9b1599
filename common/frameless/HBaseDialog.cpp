/*
 * Runs a frameless dialog's title bar and border by hand from filtered events. eventFilter offers
 * an event first to the title drag and hands what that leaves to the border zones: a resize
 * recomputes their rectangles, hovering sets the cursor and decides whether the title may drag,
 * and a press records zone and geometry for later hover moves to resize by until the release. Both
 * drags share pressPoint_, but only a press in a zone sets a flag in pressedZones_, so a title
 * drag by itself resizes nothing. The title buttons reach virtual methods through slots connected
 * afresh before each show.
 */
#include "HBaseDialog.h"

#include "ui_HBaseDialog.h"

#include "FramelessHitTest.h"
#include "FramelessStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QHoverEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace {

constexpr int kCaptionBand = 5;

Qt::CursorShape ZoneCursor(int zone)
{
    switch (zone) {
    case HBaseDialog::LeftZone:
    case HBaseDialog::RightZone: return Qt::SizeHorCursor;
    case HBaseDialog::TopZone:
    case HBaseDialog::BottomZone: return Qt::SizeVerCursor;
    case HBaseDialog::TopLeftZone:
    case HBaseDialog::BottomRightZone: return Qt::SizeFDiagCursor;
    // Serves the top-right and bottom-left corners; the caller keeps the -1 for no zone out.
    default: return Qt::SizeBDiagCursor;
    }
}

} // namespace

HBaseDialog::HBaseDialog(QWidget *parent)
    : FramelessDialog(parent)
    , ui_(new Ui::HBaseDialog)
    , pressedZones_(ZoneCount, false)
    , zoneRects_(ZoneCount)
{
    InitFramelessResources();
    if (objectName().isEmpty())
        setObjectName("HBaseDialog");
    ui_->setupUi(this);

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Makes Qt send HoverMove as the pointer moves, which both the zone cursor and the zone resize
    // run on.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);

    auto *shadow = new QGraphicsDropShadowEffect(ui_->baseFrame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor("#000000"));
    shadow->setBlurRadius(6);
    ui_->baseFrame->setGraphicsEffect(shadow);

    ui_->titleWidget->installEventFilter(this);
    ui_->minBtn->hide();
    ui_->maxBtn->hide();

    ui_->titleWidget->setProperty("rounded", "false");
    // Changing a property does not restyle a widget by itself, so the style is applied again for
    // rules that select on it.
    ui_->titleWidget->style()->polish(ui_->titleWidget);
}

HBaseDialog::~HBaseDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui_;
}

void HBaseDialog::SetContent(QWidget *content)
{
    ui_->verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    ui_->verticalLayout_3->setSpacing(0);
    // The content gets a new parent here, so it outlives a temporary widget it was built under. A
    // second call adds below the first content and does not replace it.
    ui_->verticalLayout_3->addWidget(content);
}

void HBaseDialog::SetTitle(const QString &title)
{
    setWindowTitle(title);
    ui_->titleLabel->setText(title);
}

void HBaseDialog::SetMinBtnVisible(bool visible)
{
    ui_->minBtn->setVisible(visible);
}

void HBaseDialog::SetMaxBtnVisible(bool visible)
{
    ui_->maxBtn->setVisible(visible);
}

void HBaseDialog::SetTitleWidgetVisible(bool visible)
{
    ui_->titleWidget->setVisible(visible);
}

void HBaseDialog::setVisible(bool visible)
{
    if (visible)
        ConnectTitleButtonsOnce();
    FramelessDialog::setVisible(visible);
}

// By meta-method, as connecting by name does: a disconnect by member pointer
// would miss those connections. The slots are looked up through the object's
// own meta-object: this library is static, so a subclass in another library
// chains to that library's copy of this class's meta-object, not to ours.
void HBaseDialog::ConnectTitleButtonsOnce()
{
    const QMetaMethod clicked = QMetaMethod::fromSignal(&QToolButton::clicked);
    const std::pair<QToolButton *, const char *> buttons[] = {{ui_->closeBtn, "on_closeBtn_clicked()"},
                                                              {ui_->minBtn, "on_minBtn_clicked()"}};
    const QMetaObject *meta = metaObject();
    for (const auto &button : buttons) {
        const QMetaMethod slot = meta->method(meta->indexOfSlot(button.second));
        // Drops every connection of this pair, however many there are, so the connect after it
        // leaves exactly one and a click runs the slot once.
        disconnect(button.first, clicked, this, slot);
        connect(button.first, clicked, this, slot);
    }
}

int HBaseDialog::NativeHitTest(int nativeX, int nativeY) const
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::NativeHitTest(this, QPoint(nativeX, nativeY), kCaptionBand);
}

// The corners are squares and the edges fill the space between them, so the zones do not overlap
// while both sides are at least 2 * z. For 400 x 300 and z = 12 the left zone is 12 x 276 at (0,
// 12) and the bottom-right one 12 x 12 at (388, 288).
QVector<QRect> HBaseDialog::BorderZones(const QSize &size, int zoneWidth)
{
    const int w = size.width();
    const int h = size.height();
    const int z = zoneWidth;
    return {
        QRect(0, z, z, h - 2 * z),     QRect(w - z, z, z, h - 2 * z),
        QRect(z, 0, w - 2 * z, z),     QRect(z, h - z, w - 2 * z, z),
        QRect(0, 0, z, z),             QRect(w - z, 0, z, z),
        QRect(0, h - z, z, z),         QRect(w - z, h - z, z, z),
    };
}

bool HBaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (FilterTitleDrag(watched, event))
        return true;
    switch (event->type()) {
    case QEvent::Resize:
        zoneRects_ = BorderZones(size(), zoneWidth_);
        break;
    case QEvent::HoverMove: {
        const QPoint pos = static_cast<QHoverEvent *>(event)->pos();
        HoverZones(pos);
        ResizeByPressedZone(pos - pressPoint_);
        break;
    }
    case QEvent::MouseButtonPress:
        PressZones(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        ReleaseZones();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void HBaseDialog::CloseDialog()
{
    reject();
}

void HBaseDialog::MinimizeDialog()
{
    hide();
}

void HBaseDialog::on_closeBtn_clicked()
{
    CloseDialog();
}

void HBaseDialog::on_minBtn_clicked()
{
    MinimizeDialog();
}

bool HBaseDialog::FilterTitleDrag(QObject *watched, QEvent *event)
{
    if (watched != ui_->titleWidget || !dragAllowed_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The pointer's offset from the dialog's corner. With the dialog at (100, 50) a press at
        // (130, 60) keeps (30, 10), and a move to (150, 80) puts the dialog at (120, 70).
        pressPoint_ = static_cast<QMouseEvent *>(event)->globalPos() - pos();
        return true;
    case QEvent::MouseButtonRelease:
        // A press in a zone followed by a drag off it still ends the zone drag here,
        // or every later hover would go on resizing the dialog.
        ReleaseZones();
        return true;
    case QEvent::MouseMove:
        if (isMaximized())
            return false;
        move(static_cast<QMouseEvent *>(event)->globalPos() - pressPoint_);
        return true;
    default:
        return false;
    }
}

void HBaseDialog::HoverZones(const QPoint &pos)
{
    if (!zoneResizeEnabled_)
        return;
    const int zone = ZoneAt(pos);
    dragAllowed_ = zone < 0;
    setCursor(zone < 0 ? Qt::ArrowCursor : ZoneCursor(zone));
}

// The delta is in the dialog's own coordinates, so its meaning depends on the edge. Dragging the
// left or top edge moves the origin along with the pointer: each delta is only the step since the
// last move and is applied to the current geometry. At the right or bottom the origin stays, the
// delta counts from the press, and it is added to pressGeometry_: a press at x 395 of a 400 wide
// dialog and a move to 405 gives 410, then 410 gives 415.
void HBaseDialog::ResizeByPressedZone(const QPoint &delta)
{
    if (!zoneResizeEnabled_)
        return;
    const int zone = pressedZones_.indexOf(true);
    const QRect &r = pressGeometry_;
    const int dx = delta.x();
    const int dy = delta.y();
    switch (zone) {
    case LeftZone:
        if (width() - dx >= minimumWidth())
            setGeometry(x() + dx, r.y(), width() - dx, r.height());
        break;
    case RightZone:
        setGeometry(r.x(), r.y(), r.width() + dx, r.height());
        break;
    case TopZone:
        if (height() - dy >= minimumHeight())
            setGeometry(r.x(), y() + dy, r.width(), height() - dy);
        break;
    case BottomZone:
        setGeometry(r.x(), r.y(), r.width(), r.height() + dy);
        break;
    case TopLeftZone: {
        const int w = width() - dx;
        const int h = height() - dy;
        if (w >= minimumWidth())
            setGeometry(x() + dx, y(), w, h);
        // Width and height are tested apart, so one at its minimum does not stop the other. x()
        // already holds the shift made above and must not get dx again.
        if (h >= minimumHeight())
            setGeometry(x(), y() + dy, w, h);
        break;
    }
    case TopRightZone: {
        const int h = height() - dy;
        if (h >= minimumHeight())
            setGeometry(x(), y() + dy, r.width() + dx, h);
        break;
    }
    case BottomLeftZone: {
        const int w = width() - dx;
        const int h = r.height() + dy;
        if (w >= minimumWidth())
            setGeometry(x() + dx, y(), w, h);
        if (h >= minimumHeight())
            setGeometry(x(), y(), w, h);
        break;
    }
    case BottomRightZone:
        setGeometry(x(), y(), r.width() + dx, r.height() + dy);
        break;
    default:
        break;
    }
}

void HBaseDialog::PressZones(const QPoint &pos)
{
    pressPoint_ = pos;
    pressGeometry_ = geometry();
    const int zone = ZoneAt(pos);
    if (zone >= 0)
        pressedZones_[zone] = true;
}

void HBaseDialog::ReleaseZones()
{
    setCursor(Qt::ArrowCursor);
    pressedZones_.fill(false);
}

int HBaseDialog::ZoneAt(const QPoint &pos) const
{
    for (int zone = 0; zone < ZoneCount; ++zone)
        if (zoneRects_[zone].contains(pos))
            return zone;
    // Also the answer before the first Resize event, while the rectangles are still empty.
    return -1;
}
