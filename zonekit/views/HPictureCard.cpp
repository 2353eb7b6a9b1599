/*
 * Puts a resource's picture and name on the shared card form and offers an info entry in its menu.
 * ShowCard first lays out the label with a waiting text, then has the thumbnail file made if
 * needed and replaces the text with the picture. The info entry remembers its source text, which
 * is how UpdateUILang finds it among the menu's other actions.
 */
#include "HPictureCard.h"

#include "HThumbnailFile.h"
#include "resources/IHResourceFile.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace {

const int NameWidth = 120;
const char *const InfoKey = "HImgItemWidgetPluginTrKey";
const char *const InfoText = "Show Image Info";

// The thumbnail for a label of `size`. A drawing (a kind's SVG icon, shown until
// a document's first page exists) is drawn at that size, so it stays sharp.
QPixmap ThumbnailPixmap(const QString &thumbnail, const QSize &size)
{
    if (!thumbnail.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QPixmap(thumbnail);
    QImageReader reader(thumbnail);
    // The size is set before read(), so the SVG is rendered at the label's size rather than drawn
    // small and stretched by the label's scaled contents.
    reader.setScaledSize(size);
    return QPixmap::fromImage(reader.read());
}

} // namespace

HPictureCard::HPictureCard(const QMetaObject &cardClass, QWidget *parent)
    : HResourceCard(cardClass, HResourceCardForm::Kind::Picture, parent)
{
}

void HPictureCard::AddInfoEntry()
{
    QAction *info = m_menu->addAction(Tr(InfoText));
    info->setProperty(InfoKey, QString::fromLatin1(InfoText));
    connect(info, &QAction::triggered, this, &HPictureCard::ShowResourceInfo);
}

void HPictureCard::ShowCard(const QString &name, Lumo::IHResourceFileDetailData &detail, const QSize &cardSize,
                            bool reportFailure)
{
    ui.labelwidget->setFixedSize(thumbnailSize_);
    ui.label->setScaledContents(true);
    ShowName(name, NameWidth);
    setFixedSize(cardSize);
    ui.label->setFixedSize(thumbnailSize_);
    ui.label->move(0, 0);
    ui.label->setText(Tr("Loading"));

    const QString thumbnail = detail.thumbnail;
    // A ZeroSize result ends here with the waiting text still showing, even when reportFailure is
    // set.
    if (HThumbnailFile::Ensure(detail.file, thumbnail, thumbnailSize_) == HThumbnailFile::ZeroSize)
        return;
    // The file itself decides: whatever else Ensure returned, an existing thumbnail is shown.
    if (QFile::exists(thumbnail)) {
        ui.label->setPixmap(ThumbnailPixmap(thumbnail, thumbnailSize_));
        ui.label->move(0, 0);
    } else if (reportFailure) {
        ui.label->setText(Tr("Load Failed!"));
    }
}

void HPictureCard::UpdateUILang()
{
    HResourceCard::UpdateUILang();
    for (QAction *action : m_menu->actions()) {
        const QString key = action->property(InfoKey).toString();
        if (!key.isEmpty())
            action->setText(Tr(key.toLatin1().constData()));
    }
}

void HPictureCard::ShowResourceInfo()
{
    QDialog *dialog = NewInfoDialog();
    // exec() blocks until the dialog closes. Deleting it afterwards keeps closed dialogs from
    // piling up as children of the card.
    dialog->exec();
    delete dialog;
}

void HPictureCard::RefreshImgEffectSlot(void *address)
{
    const auto *record = static_cast<Lumo::IHResourceFile *>(address);
    emit RefreshResourceSignal(record->id, record->fileDes);
}
