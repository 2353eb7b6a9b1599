/*
 * Gathers the input for a canvas and hands it on as signals, while Qt paints nothing into the
 * widget. Mouse, wheel, key and drop events go out as shared copies that a receiver may keep after
 * the handler returns; the enter and leave signals pass Qt's own event, which is valid only during
 * the call. View size, canvas size and scroll offset are plain stored values that the widget does
 * not apply to itself.
 */
#include "HD3dWidget.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <windows.h>

namespace {

// Space and the arrow and page keys move the canvas selection, never the scroll bars.
bool StaysWithCanvas(int key)
{
    // Qt numbers Left, Up, Right, Down, PageUp and PageDown consecutively, so one range covers all
    // six.
    return key == Qt::Key_Space || (key >= Qt::Key_Left && key <= Qt::Key_PageDown);
}

// The delivered event with the application's modifiers at the moment of forwarding.
std::shared_ptr<QMouseEvent> MouseCopy(const QMouseEvent *event)
{
    return std::make_shared<QMouseEvent>(event->type(), event->localPos(), event->windowPos(), event->screenPos(),
                                         event->button(), event->buttons(), QGuiApplication::keyboardModifiers(),
                                         event->source());
}

// One existing local file, nothing else.
bool IsSingleLocalFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return false;
    // toLocalFile returns an empty string for a URL that is not a local file, and isFile turns
    // folders away.
    const QString path = mime->urls().first().toLocalFile();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The drag's MIME data dies with the drag, so the copy carries its own.
std::shared_ptr<QDropEvent> DropCopy(const QDropEvent *event)
{
    auto *mime = new QMimeData;
    for (const QString &format : event->mimeData()->formats())
        mime->setData(format, event->mimeData()->data(format));
    auto *copy = new QDropEvent(event->posF(), event->dropAction(), mime, event->mouseButtons(),
                                event->keyboardModifiers(), event->type());
    // A QDropEvent only points at its MIME data without owning it, so the deleter frees both, the
    // event first.
    return std::shared_ptr<QDropEvent>(copy, [mime](QDropEvent *drop) {
        delete drop;
        delete mime;
    });
}

} // namespace

HD3dWidget::HD3dWidget(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // go unreported.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setUpdatesEnabled(false);
    setAcceptDrops(true);
}

HD3dWidget::~HD3dWidget() = default;

void HD3dWidget::SetViewSize(int width, int height)
{
    viewSize_ = QSize(width, height);
}

void HD3dWidget::SetCanvasSize(int width, int height)
{
    canvasSize_ = QSize(width, height);
}

QSize HD3dWidget::ViewSize() const
{
    return viewSize_;
}

QSize HD3dWidget::CanvasSize() const
{
    return canvasSize_;
}

QPoint HD3dWidget::ScrollOffset() const
{
    return scrollOffset_;
}

QPaintEngine *HD3dWidget::paintEngine() const
{
    return nullptr;
}

void HD3dWidget::ScrollEvent(int dx, int dy)
{
    // The values replace the stored offset and are not added to it, so despite their names they
    // must be absolute scroll positions.
    scrollOffset_ = QPoint(dx, dy);
}

void HD3dWidget::mousePressEvent(QMouseEvent *event)
{
    emit MousePressSignals(MouseCopy(event));
}

void HD3dWidget::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseReleaseSignals(MouseCopy(event));
    // Lifts any confinement of the cursor once the left button is up. It follows the signal, so
    // directly connected receivers still run with the confinement in place.
    if (event->button() == Qt::LeftButton)
        ClipCursor(nullptr);
}

void HD3dWidget::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMoveSignals(MouseCopy(event));
}

void HD3dWidget::wheelEvent(QWheelEvent *event)
{
    emit WheelSignals(std::make_shared<QWheelEvent>(event->position(), event->globalPosition(), event->pixelDelta(),
                                                    event->angleDelta(), event->buttons(), event->modifiers(),
                                                    event->phase(), event->inverted(), event->source()));
}

void HD3dWidget::keyPressEvent(QKeyEvent *event)
{
    emit KeyPressSignals(std::make_shared<QKeyEvent>(*event));
    // QWidget's handler ignores the key, which passes it on to the parent. Skipping that for the
    // canvas keys ends them here, so a surrounding scroll area does not move as well.
    if (!StaysWithCanvas(event->key()))
        QWidget::keyPressEvent(event);
}

void HD3dWidget::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyReleaseSignals(std::make_shared<QKeyEvent>(*event));
}

void HD3dWidget::enterEvent(QEvent *event)
{
    emit Signal_enterEvent(event);
}

void HD3dWidget::leaveEvent(QEvent *event)
{
    emit Signal_leaveEvent(event);
}

void HD3dWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // The filter sits here alone: Qt delivers no drop to a widget that ignored the enter, so
    // dropEvent does not test the data again.
    if (IsSingleLocalFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HD3dWidget::dropEvent(QDropEvent *event)
{
    // What a receiver sets on the copy, such as accepting it, does not reach the event Qt itself
    // looks at.
    emit DropSignals(DropCopy(event));
}
