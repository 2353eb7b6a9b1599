/*
 * Places two tool buttons inside a line edit, which owns them as their parent. The constructor
 * styles them and derives the minimum size from their size hints, a resize moves them back to the
 * two ends, and a text change decides whether the clear button shows.
 */
#include "HUrlLineEdit.h"

#include <QToolButton>

namespace {
const char kButtonStyle[] = "QToolButton { border: none; padding: 1px; }";
}

HUrlLineEdit::HUrlLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_iconButton(new QToolButton(this))
    , m_clearButton(new QToolButton(this))
{
    m_clearButton->setIcon(QIcon(QStringLiteral(":/images/closetab.png")));
    m_clearButton->hide();
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_iconButton->setStyleSheet(QLatin1String(kButtonStyle));
    m_clearButton->setStyleSheet(QLatin1String(kButtonStyle));
    // Read after the style sheets are set, because border and padding change the hints.
    const QSize clearHint = m_clearButton->sizeHint();
    const QSize iconHint = m_iconButton->sizeHint();
    setStyleSheet(QStringLiteral("QLineEdit { padding-left: %1px; padding-right: %2px;  } ")
                      .arg(clearHint.width())
                      .arg(iconHint.width()));
    const QSize own = minimumSizeHint();
    // Room for both buttons beside the edit's own minimum: hints 20 and 24 wide with an own width
    // of 30 give 74.
    setMinimumSize(clearHint.width() + iconHint.width() + own.width(),
                   qMax(own.height(), qMax(clearHint.height(), iconHint.height())));
    connect(m_clearButton, &QToolButton::clicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &HUrlLineEdit::UpdateClearButton);
}

void HUrlLineEdit::SetIcon(const QIcon &icon)
{
    m_iconButton->setIcon(QIcon(icon.pixmap(16, 16, QIcon::Normal, QIcon::Off)));
}

void HUrlLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const QRect area = rect();
    const QSize clearHint = m_clearButton->sizeHint();
    const QSize iconHint = m_iconButton->sizeHint();
    m_clearButton->move(area.right() - clearHint.width(), (area.bottom() - clearHint.height()) / 2);
    m_iconButton->move(area.left(), (area.bottom() - iconHint.height()) / 2);
}

void HUrlLineEdit::UpdateClearButton(const QString &text)
{
    m_clearButton->setVisible(!text.isEmpty() && !isReadOnly());
}
