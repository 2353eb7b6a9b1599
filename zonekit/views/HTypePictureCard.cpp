/*
 * Fills a card from its resource record and draws one fixed picture in the middle of the thumbnail
 * area. The picture is chosen at construction; OnInit supplies the sizes and reads the record. A
 * later refresh redoes the name alone, since the picture does not depend on the record.
 */
#include "HTypePictureCard.h"

#include "resources/IHResourceFile.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QPixmap>

namespace {
const int NameWidth = 100;
} // namespace

HTypePictureCard::HTypePictureCard(const QMetaObject &cardClass, const QString &picture, Icons icons,
                                   QWidget *parent)
    : HResourceCard(cardClass, HResourceCardForm::Kind::Text, parent)
    , picture_(picture)
{
    if (icons == Icons::QtResources) {
        ui.toolButtonEdit->setIcon(QIcon(QStringLiteral(":/images/edit.png")));
        ui.toolButtonDelete->setIcon(QIcon(QStringLiteral(":/images/u135.png")));
    }
}

void HTypePictureCard::OnInit(QSize cardSize, QSize thumbnailSize, QSize, bool)
{
    if (!m_resource)
        return;
    // Must be stored before ShowPicture runs, which centres the picture against it.
    thumbnailSize_ = thumbnailSize;
    id_ = m_resource->id;
    fileDes_ = m_resource->fileDes;
    ui.RetranslateUi();
    ConnectActions();
    ShowName(m_resource->name, NameWidth);
    setFixedSize(cardSize);
    ui.labelwidget->setFixedSize(thumbnailSize);
    ShowPicture();
}

// Centred at its own size; a picture larger than the area is clipped on all sides.
void HTypePictureCard::ShowPicture()
{
    // A picture that cannot be loaded gives a null pixmap of size 0 by 0, so the label shrinks to
    // nothing.
    const QPixmap picture(picture_);
    // In an area 100 wide, a picture 40 wide lands at x = 30 and one 140 wide at -20; a half pixel
    // is cut toward zero, so 41 wide gives 29.
    const int x = static_cast<int>(thumbnailSize_.width() * 0.5 - picture.width() * 0.5);
    const int y = static_cast<int>(thumbnailSize_.height() * 0.5 - picture.height() * 0.5);
    ui.label->setGeometry(x, y, picture.width(), picture.height());
    ui.label->setStyleSheet(QStringLiteral("background-color:#c2f0f0"));
    ui.label->setPixmap(picture);
}

void HTypePictureCard::RefreshNameThumbnail()
{
    if (m_resource)
        ShowName(m_resource->name, NameWidth);
}
