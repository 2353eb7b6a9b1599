/*
 * Spreads a picture over the whole widget with a delete button on top, shown on enter and hidden
 * on leave. SetPixmap resizes the widget, and resizeEvent then fits both children to the new size.
 * A click is passed on as deleteClicked; removing anything is left to the receiver.
 */
#include "HImageButton.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int DeleteButtonSide = 24;
constexpr int DeleteButtonInset = 8;
}

HImageButton::HImageButton(QWidget *parent)
    : QWidget(parent)
    , thumbnail_(new QLabel(this))
    , deleteButton_(new QPushButton(this))
{
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("background: transparent;");

    thumbnail_->setAlignment(Qt::AlignCenter);
    thumbnail_->setScaledContents(true);

    deleteButton_->setFixedSize(DeleteButtonSide, DeleteButtonSide);
    deleteButton_->setIcon(QIcon(":/images/new/startUp/icon_display_del.svg"));
    deleteButton_->setObjectName("ImageButtonDelBtn");
    deleteButton_->hide();
    deleteButton_->raise();
    connect(deleteButton_, &QPushButton::clicked, this, &HImageButton::deleteClicked);
}

void HImageButton::SetPixmap(const QPixmap &pixmap)
{
    thumbnail_->setPixmap(pixmap);
    resize(pixmap.size());
}

QPixmap HImageButton::Pixmap() const
{
    return thumbnail_->pixmap(Qt::ReturnByValue);
}

void HImageButton::enterEvent(QEvent *event)
{
    deleteButton_->show();
    QWidget::enterEvent(event);
}

void HImageButton::leaveEvent(QEvent *event)
{
    deleteButton_->hide();
    QWidget::leaveEvent(event);
}

void HImageButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    thumbnail_->resize(size());
    // A 200 by 120 widget puts the button at (168, 88): 200 - 24 - 8 across and 120 - 24 - 8 down.
    deleteButton_->move(width() - deleteButton_->width() - DeleteButtonInset,
                        height() - deleteButton_->height() - DeleteButtonInset);
}
