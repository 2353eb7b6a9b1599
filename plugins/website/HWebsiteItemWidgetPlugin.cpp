/*
 * Shows a website resource as a card and redraws its name and snapshot on request. OnInit has to
 * run first: it finds the record and stores the picture area's size, which the later refreshes
 * use. Until it has found a website record, both refreshes do nothing.
 */
#include "HWebsiteItemWidgetPlugin.h"

#include "resources/HWebsiteResourceFile.h"

#include <QLabel>
#include <QPixmap>

namespace {

const int NameWidth = 100;

} // namespace

HWebsiteItemWidgetPlugin::HWebsiteItemWidgetPlugin(QWidget *parent)
    : HResourceCard(staticMetaObject, HResourceCardForm::Kind::Website, parent)
{
    // The plug-in's pictures live in a static library: registered on first use.
    Q_INIT_RESOURCE(website);
}

void HWebsiteItemWidgetPlugin::OnInit(QSize cardSize, QSize thumbnailSize, QSize, bool)
{
    // The cast gives null for a resource of another kind, and the card then stays unfilled.
    record_ = dynamic_cast<Lumo::HWebsiteResourceFile *>(m_resource);
    if (!record_)
        return;
    fileDes_ = record_->fileDes;
    // Set before ScaledThumbnail is called below, which scales to this size.
    thumbnailSize_ = thumbnailSize;
    ui.RetranslateUi();
    ConnectActions();
    ShowName(record_->name, NameWidth);
    setFixedSize(cardSize);
    ui.labelwidget->setFixedSize(thumbnailSize);
    ui.label->setFixedSize(thumbnailSize);
    ui.label->setPixmap(ScaledThumbnail());
    ui.label->move(0, 0);
    ui.label->setStyleSheet(QStringLiteral("background-color:#c2f0f0"));
    ui.label->show();
}

void HWebsiteItemWidgetPlugin::RefreshNameThumbnail()
{
    if (!record_)
        return;
    ShowName(record_->name, NameWidth);
    const QPixmap picture = ScaledThumbnail();
    ui.label->setFixedSize(picture.size());
    ui.label->setPixmap(picture);
    // A loaded snapshot is scaled to the whole area, so the offset is 0. An empty picture has size
    // 0 by 0 and lands in the middle: a 200 by 100 area gives 100, 50.
    ui.label->move(static_cast<int>(thumbnailSize_.width() * 0.5 - picture.width() * 0.5),
                   static_cast<int>(thumbnailSize_.height() * 0.5 - picture.height() * 0.5));
}

void HWebsiteItemWidgetPlugin::Refresh()
{
    if (!record_)
        return;
    const QString name = record_->name;
    const QFontMetrics metrics(ui.labelName->font());
    const int width = ui.labelName->width();
    ui.labelName->setText(metrics.horizontalAdvance(name) > width ? metrics.elidedText(name, Qt::ElideRight, width)
                                                                 : name);
    // The tooltip holds the whole name, also when the label shows it cut.
    ui.labelName->setToolTip(name);
}

// A missing snapshot gives an empty picture.
QPixmap HWebsiteItemWidgetPlugin::ScaledThumbnail() const
{
    const QPixmap picture(record_->data.thumbnail);
    // Returned before scaling, since there is nothing to scale.
    if (picture.isNull())
        return picture;
    return picture.scaled(thumbnailSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
