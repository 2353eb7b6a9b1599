/*
 * Feeds one popup from an event filter on the application object. A tool-tip event leads to
 * ShowText, which measures the text, places the popup and starts the long timer; that timer, a
 * leave event or an empty text leads to HideText, which starts the short timer that does the
 * hiding.
 */
#include "HToolTip.h"

#include "ui_HToolTip.h"

#include <QCursor>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int ShowMs = 5000;
constexpr int HideDelayMs = 5;
constexpr int LeaveCheckMs = 10;
constexpr int TextPixelSize = 14;
constexpr int RightMargin = 18;
}

HToolTip *HToolTip::Instance()
{
    static HToolTip *instance = new HToolTip;
    return instance;
}

HToolTip::HToolTip()
    : ui_(std::make_unique<Ui::HToolTip>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui_->label->setAlignment(Qt::AlignCenter);
    ui_->label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    qApp->installEventFilter(this);

    auto *shadow = new QGraphicsDropShadowEffect(ui_->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor("#000000"));
    shadow->setBlurRadius(5);
    ui_->frame->setGraphicsEffect(shadow);

    hideTimer_ = new QTimer(this);
    hideTimer_->setObjectName(QStringLiteral("hideTimer"));
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &HToolTip::HideText);

    hideDelay_ = new QTimer(this);
    hideDelay_->setObjectName(QStringLiteral("hideDelay"));
    hideDelay_->setSingleShot(true);
    hideDelay_->setInterval(HideDelayMs);
    connect(hideDelay_, &QTimer::timeout, this, &QWidget::hide);
}

HToolTip::~HToolTip() = default;

bool HToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (isVisible())
            return true;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return QWidget::eventFilter(watched, event);
        move(QCursor::pos());
        ShowText(QCursor::pos(), widget->toolTip());
        return true;
    }
    if (event->type() == QEvent::Leave && isVisible()) {
        // The check waits 10 ms because the pointer may be on its way onto the popup; underMouse()
        // is then true and the tip stays.
        QTimer::singleShot(LeaveCheckMs, this, [this] {
            if (!underMouse())
                HideText();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void HToolTip::ShowText(const QPoint &globalPos, const QString &text)
{
    QFont font = ui_->label->font();
    font.setPixelSize(TextPixelSize);
    ui_->label->setFont(font);
    ui_->label->setText(text);

    const int textWidth = QFontMetrics(font).horizontalAdvance(text) + 4;
    ui_->label->adjustSize();
    resize(textWidth + 6, 20);

    // Half the text width to the left centres the tip: pointer x 500 and width 100 give 450.
    int x = globalPos.x() - textWidth / 2;
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->geometry();
        // On a screen 1920 wide starting at 0, a text of 100 gives the limit 1802; with the
        // pointer at 1900, x drops from 1850 to 1802, and the popup, 106 wide, ends at 1908.
        const int rightLimit = area.x() + area.width() - textWidth - RightMargin;
        if (x > rightLimit && x < area.x() + area.width())
            x = rightLimit;
        // Checked after the right edge, so a text wider than the screen starts at the left edge
        // and runs off on the right.
        if (x < area.x())
            x = area.x();
    }
    // The filter passes tool tips on unchecked, so a widget without one ends here.
    if (text.isEmpty()) {
        HideText();
        return;
    }
    // A hide still pending from an earlier tip must not take this one away.
    hideDelay_->stop();
    move(x, globalPos.y());
    showNormal();
    // Restarts a timer still running from an earlier tip, so each text gets its full time.
    hideTimer_->start(ShowMs);
}

void HToolTip::HideText()
{
    ui_->label->setText(QString());
    update();
    hideDelay_->start();
}

QString HToolTip::Text() const
{
    return ui_->label->text();
}
