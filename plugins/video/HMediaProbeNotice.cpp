/*
 * Shows a modal notice with a busy bar while a source is being read. It neither waits nor closes
 * itself: Escape and a close request both just emit GaveUp, and whoever created it decides what
 * follows.
 */
#include "HMediaProbeNotice.h"

#include "HMediaAddress.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const int TextWidth = 360;

} // namespace

HMediaProbeNotice::HMediaProbeNotice(const QString &source)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("HMediaProbeNotice"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Media Info"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("labelSource"));
    const QString shown = Lumo::HMediaAddress::Printable(source);
    // Only the label is shortened, in the middle, so the start and the end of a long address stay
    // readable; the tooltip keeps the full printable text.
    label->setText(tr("Reading the media information of %1")
                       .arg(label->fontMetrics().elidedText(shown, Qt::ElideMiddle, TextWidth)));
    label->setToolTip(shown);
    layout->addWidget(label);
    auto *busy = new QProgressBar(this);
    // An equal minimum and maximum of 0 makes QProgressBar show a busy animation instead of a
    // percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    layout->addWidget(busy);
}

void HMediaProbeNotice::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit GaveUp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The window stays until the wait ends: it is what keeps the rest of the
// program out of reach meanwhile.
void HMediaProbeNotice::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit GaveUp();
}
