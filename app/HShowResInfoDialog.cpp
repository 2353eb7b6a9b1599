#include "HShowResInfoDialog.h"

#include "HDialogForm.h"
#include "HFfmpegHelper.h"
#include "HStringHelper.h"
#include "resources/HImageResourceFile.h"
#include "resources/HVideoResourceFile.h"
#include "ui_HShowResInfoDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace {

const int ShowAtOffset = 20;
const int ElidedNameWidth = 280;
const int PieceMargin = 10;
const QString Ellipsis = QStringLiteral("...");

// Kinds whose properties are the name and resolution alone.
bool ShowsNameAndResolutionOnly(const QString &pluginType)
{
    static const QStringList kinds = {"weather", "count", "countdown", "analog clock", "digital clock",
                                      "Text", "website", "composite resource"};
    return kinds.contains(pluginType);
}

// Network stream, desktop capture and capture device: no file to describe.
bool IsLiveVideo(int subType)
{
    return subType >= 1 && subType <= 3;
}

// A network address ("http://", "rtsp://"); a path, with or without a drive
// letter, and a "file:" URL are local.
bool IsAddress(const QString &file)
{
    const QString scheme = QUrl(file).scheme();
    return scheme.size() > 1 && scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) != 0;
}

// The front parts of the text that each just reach `width`, then the rest.
QStringList CutIntoPieces(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList pieces;
    QString piece;
    for (const QChar ch : text) {
        piece += ch;
        if (!ch.isHighSurrogate() && metrics.horizontalAdvance(piece) >= width) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

QString EndInEllipsis(const QString &text, const QFontMetrics &metrics, int width)
{
    int fitting = 0;
    while (fitting < text.size() && metrics.horizontalAdvance(text.left(fitting + 1)) <= width)
        ++fitting;
    return fitting >= Ellipsis.size() ? text.left(fitting - Ellipsis.size()) + Ellipsis : Ellipsis;
}

} // namespace

HShowResInfoDialog::HShowResInfoDialog(bool popup, QWidget *parent)
    : HShowResInfoDialogBase(parent)
    , ui(std::make_unique<Ui::HShowResInfoDialog>())
{
    InstallForm(this, *ui);
    ShowTitle();
    if (popup)
        MakePopup();
}

HShowResInfoDialog::~HShowResInfoDialog() = default;

void HShowResInfoDialog::MakePopup()
{
    DisableNonClientRendering();
    SetResizable(false);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    SetTitleWidgetVisible(false);
    // Style-sheet rules that select on the property apply only after a new polish.
    ui->subCenterFrame->setProperty("rounded", "true");
    style()->unpolish(ui->subCenterFrame);
    style()->polish(ui->subCenterFrame);
}

void HShowResInfoDialog::SetResourceFile(const QSharedPointer<Lumo::IHResourceFile> &record)
{
    HideOptionalRows();
    record_ = record;
    if (!record_)
        return;
    const QString &type = record_->pluginType;
    if (type == "video") {
        if (auto *video = qobject_cast<Lumo::HVideoResourceFile *>(record_.data()))
            ShowVideo(*video);
    } else if (type == "image") {
        if (auto *image = qobject_cast<Lumo::HImageResourceFile *>(record_.data()))
            ShowImage(*image);
    } else if (type == "WPS")
        ShowLocation(record_->Data()->file);
    else if (!ShowsNameAndResolutionOnly(type))
        return;
    ShowName();
    ShowResolution();
}

void HShowResInfoDialog::HideOptionalRows()
{
    for (QWidget *row : {ui->durationWidget, ui->spaceWidget, ui->locationWidget, ui->codecWidget})
        row->hide();
}

// A record that has a size but no encoding yet is shown as it stands; any other
// local video file is probed again. Live sources and addresses are never
// probed: opening a stream address could block the window (the hover popup
// too) for as long as the network takes.
void HShowResInfoDialog::ShowVideo(Lumo::HVideoResourceFile &video)
{
    Lumo::HVideoResourceFileDetailData &detail = video.data;
    if (IsLiveVideo(detail.PluginSubType()))
        return;
    if (!IsAddress(detail.file) && (!detail.codecFormat.isEmpty() || detail.resolutionWidth == 0)) {
        const Lumo::MediaInfo media = Lumo::HFfmpegHelper::GetMediaInfo(detail.file);
        detail.codecFormat = media.codec;
        detail.resolutionWidth = media.width;
        detail.resolutionHeight = media.height;
        detail.duration = media.duration;
    }
    ui->durationWidget->show();
    ui->labelDuration->setText(Lumo::HStringHelper::MillisecondToStringShort(detail.duration, false));
    ui->spaceWidget->show();
    ui->labelTakeupSpace->setText(Lumo::HStringHelper::ByteToSizeStr(detail.spaceUsage));
    ShowLocation(detail.file);
    ui->codecWidget->show();
    ui->labelCodec->setText(detail.codecFormat);
}

// The size is that of the optimised copy when there is one; a missing file shows none.
void HShowResInfoDialog::ShowImage(const Lumo::HImageResourceFile &image)
{
    const QString &sized = image.data.optimizePath.isEmpty() ? image.data.file : image.data.optimizePath;
    const QFileInfo file(sized);
    ui->spaceWidget->show();
    ui->labelTakeupSpace->setText(file.exists() ? Lumo::HStringHelper::ByteToSizeStr(file.size()) : QString());
    ShowLocation(image.data.file);
}

void HShowResInfoDialog::ShowLocation(const QString &file)
{
    ui->locationWidget->show();
    LayOutRow(ui->locationWidget);
    ui->labelLocation->setText(BreakIntoLines(*ui->labelLocation, file));
    ui->labelLocation->setToolTip(file);
}

void HShowResInfoDialog::LayOutRow(QWidget *row)
{
    // Each widget lays out its own children: the window, the content frame, the row.
    for (QWidget *level : std::initializer_list<QWidget *>{this, ui->subCenterFrame, row}) {
        if (QLayout *layout = level->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void HShowResInfoDialog::ShowName()
{
    LayOutRow(ui->nameWidget);
    const QString &name = record_->name;
    const bool counter = record_->pluginType == "count" || record_->pluginType == "countdown";
    ui->labelName->setText(counter
                               ? Lumo::HStringHelper::GetElidedText(name, ui->labelName->font(), ElidedNameWidth)
                               : BreakIntoLines(*ui->labelName, name));
    ui->labelName->setToolTip(name);
}

void HShowResInfoDialog::ShowResolution()
{
    const Lumo::IHResourceFileDetailData &detail = *record_->Data();
    ui->labelResolution->setText(QString::number(detail.resolutionWidth) + '*' +
                                 QString::number(detail.resolutionHeight));
}

QString HShowResInfoDialog::BreakIntoLines(const QLabel &label, const QString &text)
{
    const QFontMetrics metrics(label.font());
    const int width = label.width();
    const QStringList pieces = CutIntoPieces(text, metrics, width - PieceMargin);
    QStringList lines = pieces.mid(0, 3);
    if (pieces.size() > 3)
        lines[2] = EndInEllipsis(pieces[2] + pieces[3], metrics, width);
    return lines.join('\n');
}

void HShowResInfoDialog::ShowAt(const QPoint &pos)
{
    show();
    move(pos + QPoint(ShowAtOffset, 0));
    QTimer::singleShot(0, this, [this] {
        setMinimumWidth(MinimumWidth());
        adjustSize();
    });
}

int HShowResInfoDialog::MinimumWidth() const
{
    if (!ui->locationWidget->isHidden())
        return ui->labelLocation->maximumWidth();
    return ui->labelName->isHidden() ? 0 : ui->labelName->maximumWidth();
}

// The form's texts come first: they hold a window title of their own.
void HShowResInfoDialog::RetranslateUi()
{
    ui->retranslateUi(this);
    ShowTitle();
}

void HShowResInfoDialog::ShowTitle()
{
    SetTitle(QCoreApplication::translate("MainWindow", "Properties"));
}
