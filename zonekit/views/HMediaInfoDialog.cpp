/*
 * Shows a resource's name, location, duration, encoding, resolution and size in a dialog of fixed
 * size. The constructor builds the rows, and InitResourceInfo then fills them from the record's
 * effective detail. When the stored codec is empty or unknown, or the stored width is 0, the media
 * file is probed, and the codec and duration found are written back in memory. The record and the
 * codec string stay with the caller and must outlive their use here.
 */
#include "HMediaInfoDialog.h"

#include "HFfmpegHelper.h"
#include "HPictureFile.h"
#include "HStringHelper.h"
#include "resources/IHResourceFile.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int ElideWidth = 280;
// Marks a margin that keeps the style's value; the margins set explicitly are 0 or more.
const int StyleMargin = -1;

} // namespace

HMediaInfoDialog::HMediaInfoDialog(const QMetaObject &kindClass, const char *title, QWidget *parent, QSize size)
    : QDialog(parent)
    , context_(kindClass.className())
    , title_(title)
{
    // Builds and translates the widgets, which needs context_ already set by the initialiser list.
    SetupUi(title);
    resize(size);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(size);
}

void HMediaInfoDialog::RetranslateUi()
{
    setWindowTitle(Tr(title_));
    // Captions are stored untranslated, so a language change can look each one up again; the value
    // labels keep their text.
    for (const auto &[label, caption] : captions_)
        label->setText(Tr(caption));
}

void HMediaInfoDialog::SetupUi(const char *title)
{
    setObjectName(QLatin1String(context_));
    resize(566, 291);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(Tr(title));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout_2"));
    const QMargins style = rows->contentsMargins();
    rows->setContentsMargins(style.left(), 9, style.right(), style.bottom());
    // Has to come before the AddRow calls: it puts the layout into the dialog's object tree, where
    // AddRow finds it by name.
    verticalLayout->addLayout(rows, 4);
    labelName = AddRow("horizontalLayout_9", "label_2", "Resource Name:", "labelName", StyleMargin, StyleMargin);
    labelLocation = AddRow("horizontalLayout_8", "label_3", "File Location:", "labelLocation", StyleMargin, 0);
    labelDuration = AddRow("horizontalLayout_7", "label_4", "Duration:", "labelDuration", StyleMargin, 0);
    labelCodec = AddRow("horizontalLayout_6", "label_5", "Encoding:", "labelCodec", 0, StyleMargin);
    labelResolution = AddRow("horizontalLayout_5", "label_6", "Resolution:", "labelResolution", StyleMargin, 0);
    labelTakeupSpace = AddRow("horizontalLayout_4", "label_7", "File Size:", "labelTakeupSpace", 0, StyleMargin);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::NoButton, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setFocusPolicy(Qt::StrongFocus);
    verticalLayout->addWidget(buttonBox);
    // Connects slots by the object names of the children, so these must exist and be named first;
    // on_buttonBox_accepted is wired this way.
    QMetaObject::connectSlotsByName(this);
}

QLabel *HMediaInfoDialog::AddRow(const char *layout, const char *captionName, const char *caption,
                                 const char *valueName, int topMargin, int bottomMargin)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(layout));
    // For the File Location row the arguments are -1 and 0: the top margin stays as the style has
    // it and the bottom becomes 0.
    if (topMargin != StyleMargin || bottomMargin != StyleMargin) {
        QMargins margins = row->contentsMargins();
        if (topMargin != StyleMargin)
            margins.setTop(topMargin);
        if (bottomMargin != StyleMargin)
            margins.setBottom(bottomMargin);
        row->setContentsMargins(margins);
    }
    auto *captionLabel = new QLabel(Tr(caption), this);
    captionLabel->setObjectName(QLatin1String(captionName));
    captions_.emplace_back(captionLabel, caption);
    captionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *value = new QLabel(this);
    value->setObjectName(QLatin1String(valueName));
    value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    value->setMinimumSize(200, 0);
    // 16777215 is Qt's largest widget size, so only the width is capped.
    value->setMaximumSize(450, 16777215);
    row->addWidget(captionLabel, 1);
    row->addWidget(value, 2);
    findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_2"))->addLayout(row);
    return value;
}

QString HMediaInfoDialog::Tr(const char *text) const
{
    return QCoreApplication::translate(context_, text);
}

void HMediaInfoDialog::InitResourceInfo(Lumo::IHResourceFile *record, QString *codecFormat)
{
    record_ = record;
    codecFormat_ = codecFormat;
    // Without a record or codec string the value labels stay as they are.
    if (!record_ || !codecFormat_)
        return;
    const Lumo::IHResourceFileDetailData &detail = *record_->Data();
    const QString location = ShownLocation(detail.file);
    labelLocation->setText(Lumo::HStringHelper::GetElidedText(location, labelLocation->font(), ElideWidth));
    labelLocation->setToolTip(location);
    labelName->setText(Lumo::HStringHelper::GetElidedText(record_->name, labelName->font(), ElideWidth));
    labelName->setToolTip(record_->name);
    labelDuration->setText(Lumo::HStringHelper::MillisecondToStringShort(detail.duration, false));
    labelTakeupSpace->setText(Lumo::HStringHelper::ByteToSizeStr(detail.spaceUsage));
    // "unknown" is what a probe cut by its deadline left: ask again.
    if (codecFormat_->isEmpty() || *codecFormat_ == Lumo::HFfmpegHelper::UnknownCodec()
        || detail.resolutionWidth == 0) {
        ReadMediaInfo(detail.file);
        return;
    }
    ShowStoredMedia();
}

void HMediaInfoDialog::ShowStoredMedia()
{
    const Lumo::IHResourceFileDetailData &detail = *record_->Data();
    ShowResolution(detail.resolutionWidth, detail.resolutionHeight);
    labelCodec->setText(*codecFormat_);
}

void HMediaInfoDialog::ReadMediaInfo(const QString &path)
{
    const std::optional<Lumo::MediaInfo> media = Probe(path);
    if (!media) {
        // Without a result the stored values are shown and the record is left unchanged.
        ShowStoredMedia();
        return;
    }
    KeepProbed(*media);
    labelCodec->setText(media->codec);
    ShowResolution(media->width, media->height);
    labelDuration->setText(Lumo::HStringHelper::MillisecondToStringShort(media->duration, false));
}

// The shown size may come from the probe or the image reader; the record's own
// resolution stays, so such a record is probed again next time.
std::optional<Lumo::MediaInfo> HMediaInfoDialog::Probe(const QString &file)
{
    Lumo::MediaInfo media = Lumo::HFfmpegHelper::GetMediaInfo(file);
    // One missing dimension replaces both: a probe giving 640 by 0 drops the 640 and takes the
    // image reader's size.
    if (media.width == 0 || media.height == 0) {
        const QSize size = Lumo::HPictureFile::ShownSize(file);
        media.width = size.width();
        media.height = size.height();
    }
    return media;
}

// Writes the codec through the caller's pointer and the duration into the effective detail. A
// known codec alone does not prevent another probe; the stored width must also be non-zero.
void HMediaInfoDialog::KeepProbed(const Lumo::MediaInfo &info)
{
    *codecFormat_ = info.codec;
    record_->Data()->duration = info.duration;
}

QString HMediaInfoDialog::ShownLocation(const QString &file) const
{
    return file;
}

void HMediaInfoDialog::ShowResolution(int width, int height)
{
    labelResolution->setText(QString::number(width) + " * " + QString::number(height));
}

void HMediaInfoDialog::on_buttonBox_accepted()
{
    accept();
}

// Closing a visible QDialog rejects it, so the result differs from the accepted path above.
void HMediaInfoDialog::on_pushButtonOk_clicked()
{
    close();
}
