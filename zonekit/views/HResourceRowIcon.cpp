/*
 * Creates the small widgets that stand for a resource or folder in a tree row. NewThumbnailWidget
 * nests a dark frame in a fixed-width container and centres in it a label made by NewIconLabel,
 * which picks the way of drawing from the file extension.
 */
#include "HResourceRowIcon.h"

#include "areapanels/IHAreaPlayState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

QLabel *HResourceRowIcon::NewIconLabel(const QString &icon, const QSize &size, int svgMargin)
{
    // Created without a parent: it belongs to the caller until a layout or a view takes it over.
    auto *label = new QLabel;
    if (icon.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        IHAreaPlayState::SetSvgThumbnail(icon, label, size, svgMargin, false);
    else
        label->setPixmap(IHAreaPlayState::GetThumbnail(icon, size, Qt::transparent));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget *HResourceRowIcon::NewThumbnailWidget(const QString &thumbnail, const QSize &size, int frameMargin,
                                              int svgMargin)
{
    auto *container = new QWidget;
    container->setFixedWidth(56);
    container->setMinimumHeight(38);
    container->setContentsMargins(0, 0, 0, 0);
    container->setStyleSheet(QStringLiteral("border:none;"));
    auto *outer = new QHBoxLayout(container);
    // The margin shows as a border around the frame: with 4, the 56-pixel container leaves a frame
    // 48 pixels wide.
    outer->setContentsMargins(frameMargin, frameMargin, frameMargin, frameMargin);

    auto *frame = new QFrame;
    frame->setStyleSheet(QStringLiteral("background: #262B36;border:none;"));
    frame->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(0, 0, 0, 0);

    QLabel *label = NewIconLabel(thumbnail, size, svgMargin);
    label->setProperty("thumbnail", thumbnail);
    // Equal stretches above and below keep the label in the middle when the row is taller than the
    // thumbnail.
    inner->addStretch();
    inner->addWidget(label, 0, Qt::AlignCenter);
    inner->addStretch();
    return container;
}
