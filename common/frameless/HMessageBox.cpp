#include "HMessageBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumTextWidth = 280;

// The screen's share a message may take before it scrolls.
QSize MessageRoom()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    return QSize(available.width() / 3, available.height() / 2);
}

} // namespace

HMessageBox::HMessageBox(QWidget *parent, const QString &title, const QString &text,
                         const QString &yes, const QString &no, const QString &third)
    : HBaseDialog(parent)
{
    setModal(true);
    SetTitle(title);

    auto *content = new QWidget(this);
    content->setObjectName("messageContent");
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(16);

    auto *message = new QLabel(text, content);
    message->setObjectName("messageLabel");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(FittedMessage(message), 1);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    row->setSpacing(10);
    row->addStretch(1);
    QPushButton *first = AddButton(row, yes, 1);
    AddButton(row, no, 2);
    AddButton(row, third, 3);
    row->addStretch(1);
    first->setDefault(true);

    SetContent(content);
}

QWidget *HMessageBox::FittedMessage(QLabel *message)
{
    // A wrapped label asks for the height of its text at a width of its own
    // guess, not at the width it gets: the box would cut a long message off.
    // The message takes its widest line's width within a share of the screen
    // and the height its text needs there, and scrolls beyond that share.
    message->ensurePolished();
    const QFontMetrics metrics(message->font());
    int widest = 0;
    for (const QString &line : message->text().split('\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line) + 1);
    const QSize room = MessageRoom();
    const int width = qBound(kMinimumTextWidth, widest, qMax(kMinimumTextWidth, room.width()));
    const int height = message->heightForWidth(width);
    if (height <= room.height()) {
        message->setMinimumSize(width, height);
        return message;
    }
    auto *scroll = new QScrollArea(message->parentWidget());
    scroll->setObjectName("messageScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(message);
    // The box's own ground shows through, as behind a message that fits.
    scroll->viewport()->setAutoFillBackground(false);
    message->setAutoFillBackground(false);
    scroll->setMinimumSize(width + scroll->verticalScrollBar()->sizeHint().width(), room.height());
    return scroll;
}

QPushButton *HMessageBox::AddButton(QLayout *row, const QString &text, int result)
{
    auto *button = new QPushButton(text, row->parentWidget());
    button->setObjectName(QString("messageButton%1").arg(result));
    if (text.isEmpty())
        button->hide();
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    row->addWidget(button);
    return button;
}
