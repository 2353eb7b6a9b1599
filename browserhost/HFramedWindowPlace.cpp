#include "HFramedWindowPlace.h"

#include "HScreenFit.h"

#include <ServerPlace.h>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QSize Extent(const QMargins &frame)
{
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

} // namespace

HFramedWindowPlace::HFramedWindowPlace(QWidget *window, const QSize &minimum)
    : QObject(window)
    , m_window(window)
    , m_minimum(minimum)
{
    window->winId();
    window->windowHandle()->installEventFilter(this);
    AskManagerFrame(window->windowHandle());
}

void HFramedWindowPlace::Fit(const QSize &wanted, const QRect &opener)
{
    const QMargins frame = Frame();
    const QRect available = AvailableArea(opener);
    m_window->setMinimumSize(m_minimum.boundedTo(available.size() - Extent(frame)));
    const QSize size = HScreenFit::Size(wanted, Extent(frame), available);
    m_window->resize(size);
    QRect frameRect = QRect(ClientPlace(), size).marginsAdded(frame);
    if (!opener.isEmpty())
        frameRect.moveCenter(opener.center());
    frameRect.moveTopLeft(HScreenFit::Position(frameRect, available));
    // The client's own place: a manager leaves it where it is asked for and
    // builds its frame around it.
    const QPoint client = frameRect.topLeft() + QPoint(frame.left(), frame.top());
    if (client != m_window->windowHandle()->position())
        m_window->windowHandle()->setPosition(client);
    m_fittedFrame = frame;
    m_wanted = wanted;
    m_centreOver = opener.isEmpty() ? frameRect : opener;
}

bool HFramedWindowPlace::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_frameCheckDue = true;
    } else if (event->type() == QEvent::Expose && m_frameCheckDue && m_window->windowHandle()->isExposed()) {
        m_frameCheckDue = false;
        const QMargins frame = Frame();
        if (m_announcedFrame && frame != m_fittedFrame && !m_wanted.isEmpty())
            Fit(m_wanted, m_centreOver);
    }
    return QObject::eventFilter(watched, event);
}

// The frame the manager announced last (none is announced while the window is
// hidden); else Qt's, none before the first show.
QMargins HFramedWindowPlace::Frame()
{
    if (const std::optional<QMargins> announced = ManagerFrame(m_window->windowHandle()))
        m_announcedFrame = announced;
    if (m_announcedFrame)
        return *m_announcedFrame;
    return m_window->windowHandle()->frameMargins();
}

// The opener's screen, else the screen the window is on, else the one it opens on.
QRect HFramedWindowPlace::AvailableArea(const QRect &opener) const
{
    QScreen *screen = opener.isEmpty() ? nullptr : QGuiApplication::screenAt(opener.center());
    if (!screen && m_window->isVisible())
        screen = QGuiApplication::screenAt(m_window->frameGeometry().center());
    if (!screen)
        screen = m_window->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(), m_window->maximumSize());
}

// Where the client area is: the server's place for a shown window, which Qt
// may not have heard of yet; else where Qt will show it.
QPoint HFramedWindowPlace::ClientPlace() const
{
    if (m_window->isVisible())
        if (const std::optional<QRect> server = ServerGeometry(m_window->windowHandle()))
            return server->topLeft();
    return m_window->windowHandle()->position();
}
