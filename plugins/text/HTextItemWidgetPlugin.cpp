#include "HTextItemWidgetPlugin.h"

#include "resources/IHResourceFile.h"

#include <QLabel>
#include <QPixmap>

namespace {

const int NameWidth = 100;
const char *const Placeholder = "./images/u179.png";

} // namespace

HTextItemWidgetPlugin::HTextItemWidgetPlugin(QWidget *parent)
    : HResourceCard(staticMetaObject, HResourceCardForm::Kind::Text, parent)
{
}

void HTextItemWidgetPlugin::OnInit(QSize cardSize, QSize thumbnailSize, QSize, bool)
{
    if (!m_resource)
        return;
    thumbnailSize_ = thumbnailSize;
    id_ = m_resource->id;
    fileDes_ = m_resource->fileDes;
    ui.RetranslateUi();
    ConnectActions();
    ShowName(m_resource->name, NameWidth);
    setFixedSize(cardSize);
    ui.labelwidget->setFixedSize(thumbnailSize);
    ShowPlaceholder();
}

// Centred at its own size; a picture larger than the area is clipped on all sides.
void HTextItemWidgetPlugin::ShowPlaceholder()
{
    const QPixmap picture(QString::fromLatin1(Placeholder));
    const int x = static_cast<int>(thumbnailSize_.width() * 0.5 - picture.width() * 0.5);
    const int y = static_cast<int>(thumbnailSize_.height() * 0.5 - picture.height() * 0.5);
    ui.label->setGeometry(x, y, picture.width(), picture.height());
    ui.label->setStyleSheet(QStringLiteral("background-color:#c2f0f0"));
    ui.label->setPixmap(picture);
}

void HTextItemWidgetPlugin::RefreshNameThumbnail()
{
    if (m_resource)
        ShowName(m_resource->name, NameWidth);
}
