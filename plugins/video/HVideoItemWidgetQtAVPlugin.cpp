/*
 * Builds a video resource's card in OnInit and fills its picture label, either from the stored
 * thumbnail or from a picture cut out of the video file. GenerateVideoCut starts the cut and
 * polling follows it; the answer comes back through HVideoFrameCut's Found, which leads to
 * ShowThumbnail, or GaveUp, which leads to ShowLoadFailed. These handlers work on pictureLabel and
 * thumbnailPath, which OnInit sets, so OnInit has to run before a cut is started.
 */
#include "HVideoItemWidgetQtAVPlugin.h"

#include "HMediaAddress.h"
#include "HShowVideoInfoDialog.h"
#include "HStringHelper.h"
#include "HVideoFrameCut.h"
#include "resources/HVideoResourceFile.h"
#include "widgets/CustomSlider.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Compared with PluginSubType(). A value outside the list, such as 3, gets no Media Info entry, no
// Edit and no cut.
enum SubType { VideoFile = 0, NetworkMedia = 1, Desktop = 2 };

// Name of the dynamic property in which a menu action keeps its untranslated text for
// UpdateUILang.
const char kTrKey[] = "HVideoItemWidgetQtAVPluginTrKey";
const char kShowMediaInfo[] = QT_TR_NOOP("Show Media Info");

} // namespace

HVideoItemWidgetQtAVPlugin::HVideoItemWidgetQtAVPlugin(QWidget *parent)
    : IHResourceView(parent), cut(new HVideoFrameCut(this))
{
    ui.SetupUi(this);
    for (QWidget *strip : {static_cast<QWidget *>(ui.startButton), static_cast<QWidget *>(ui.stopButton),
                           static_cast<QWidget *>(ui.processSlider), static_cast<QWidget *>(ui.volumeButton)})
        strip->hide();
    // Pairs slots such as on_volumeButton_clicked with child widgets by object name, so the form
    // must have been set up before this call.
    QMetaObject::connectSlotsByName(this);
    connect(cut, &HVideoFrameCut::Found, this, [this] { ShowThumbnail(); });
    connect(cut, &HVideoFrameCut::GaveUp, this, &HVideoItemWidgetQtAVPlugin::ShowLoadFailed);
}

HVideoItemWidgetQtAVPlugin::~HVideoItemWidgetQtAVPlugin() = default;

void HVideoItemWidgetQtAVPlugin::OnInit(QSize cardSize, QSize, QSize cutSize_, bool)
{
    // Null when the resource is of another class. The card then keeps its "Loading" label, and
    // OnInit returns before any menu or button is connected.
    videoResource = dynamic_cast<Lumo::HVideoResourceFile *>(m_resource);
    infoDialog = new HShowVideoInfoDialog(this);
    cutSize = cutSize_;
    playToggle = 0;
    thumbnailReady = false;
    captureFailed = false;
    pictureStack = new QStackedWidget(this);
    setFixedSize(cardSize);
    pictureStack->resize(cutSize);
    ui.horizontalLayout_3->addWidget(pictureStack);
    pictureLabel = new QLabel(tr("Loading"), this);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setFont(QFont(QStringLiteral("Microsoft YaHei"), 20));
    pictureLabel->setStyleSheet(QStringLiteral("background-color:#c2f0f0;color: rgb(170, 0, 255);"));
    pictureStack->addWidget(pictureLabel);
    if (!videoResource)
        return;
    const int subType = videoResource->data.PluginSubType();
    BuildMenu(subType);
    connect(ui.toolButtonEdit, &QToolButton::clicked, this, [this] { emit EditResourceSignal(m_resource); });
    connect(ui.toolButtonDelete, &QToolButton::clicked, this, [this] {
        if (videoResource)
            emit DeleteResourceSignal(videoResource->fileDes);
    });
    // Edit stays usable for subtypes 0 and 2; for 1 or any other value both the button and the
    // menu action are switched off.
    if (subType != VideoFile && subType != Desktop) {
        ui.toolButtonEdit->hide();
        m_editAction->setEnabled(false);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] { m_menu->exec(QCursor::pos()); });
    muted = 0;
    ShowNameAndDuration();
    // A missing file is only logged. The steps below still run, so a thumbnail made earlier is
    // shown even when the video itself is gone.
    if (subType == VideoFile && !QFileInfo(videoResource->data.file).isFile())
        qDebug() << "file not exist: " + Lumo::HMediaAddress::Printable(videoResource->data.file);
    // Set before the existence check because the path is also the target: GenerateVideoCut passes
    // it to the cut, and ShowThumbnail loads the picture from it.
    thumbnailPath = videoResource->data.thumbnail;
    if (QFileInfo::exists(thumbnailPath)) {
        thumbnailReady = true;
        pictureLabel->setPixmap(QPixmap(thumbnailPath));
        return;
    }
    // Only a video file is cut: the other kinds' `file` is an address or a device.
    if (subType != VideoFile) {
        ShowLoadFailed();
        return;
    }
    GenerateVideoCut();
    // Polling makes sense only while there is a process to follow; a cut that left none behind
    // starts no polling.
    if (cut->HasProcess())
        cut->StartPolling();
}

// Subtypes 0 and 1 get the Media Info entry. For the rest the play-control layout is emptied
// instead. An existing m_menu is extended, not replaced, so entries already in it stay.
void HVideoItemWidgetQtAVPlugin::BuildMenu(int subType)
{
    if (!m_menu)
        m_menu = new QMenu(this);
    if (subType == VideoFile || subType == NetworkMedia) {
        QAction *info = m_menu->addAction(tr(kShowMediaInfo));
        info->setShortcut(QKeySequence());
        // The visible text is already translated and cannot serve as a key for the next language,
        // so the source text travels with the action.
        info->setProperty(kTrKey, QString::fromLatin1(kShowMediaInfo));
        connect(info, &QAction::triggered, this, &HVideoItemWidgetQtAVPlugin::ShowResourceInfo);
        return;
    }
    EmptyLayout(ui.horizontalLayoutPlayControl);
}

// Takes every item out; widgets lose their parent, nested layouts are emptied too.
void HVideoItemWidgetQtAVPlugin::EmptyLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->setParent(nullptr);
        else if (QLayout *nested = item->layout())
            EmptyLayout(nested);
        // takeAt hands the item over to the caller. Deleting a widget's item leaves the widget
        // alive, but a nested layout is its own item, so it has to be emptied before this line
        // destroys it.
        delete item;
    }
}

// A duration of 0 leaves the duration label untouched and elides the name at 110; any other value
// fills that label and elides at 100. The tooltip carries the full name in both cases.
void HVideoItemWidgetQtAVPlugin::ShowNameAndDuration()
{
    const qint64 duration = videoResource->data.duration;
    const int width = duration != 0 ? 100 : 110;
    if (duration != 0) {
        ui.labelDuration->setText(Lumo::HStringHelper::MillisecondToStringShort(duration, false));
        ui.labelName->setMaximumWidth(90);
    }
    ui.labelName->setScaledContents(true);
    ui.labelName->setText(Lumo::HStringHelper::GetElidedText(videoResource->name, ui.labelName->font(), width));
    ui.labelName->setToolTip(videoResource->name);
}

void HVideoItemWidgetQtAVPlugin::UpdateUILang()
{
    IHResourceView::UpdateUILang();
    if (m_menu) {
        for (QAction *action : m_menu->actions()) {
            // An action without the property yields an empty key and keeps the text it has.
            const QString key = action->property(kTrKey).toString();
            if (!key.isEmpty())
                action->setText(tr(key.toLatin1().constData()));
        }
    }
    ui.RetranslateUi();
    if (infoDialog)
        infoDialog->RetranslateUi();
}

void HVideoItemWidgetQtAVPlugin::PlayPauseVideo()
{
    ui.startButton->setEnabled(false);
    playToggle = 1 - playToggle;
    // The icon number is the inverse of the toggle: the first call after OnInit turns 0 into 1 and
    // loads images/playing0.png, the second turns it back and loads images/playing1.png.
    ui.startButton->setIcon(QIcon(QStringLiteral("images/playing%1.png").arg(1 - playToggle)));
    ui.startButton->setEnabled(true);
}

void HVideoItemWidgetQtAVPlugin::StopVideo()
{
    ui.processSlider->setValue(0);
    ui.startButton->setIcon(QIcon(QStringLiteral("images/playing1.png")));
}

void HVideoItemWidgetQtAVPlugin::onTimerOut() {}

// Does nothing without a video resource. The seek position is derived from the stored duration,
// and thumbnailReady takes over what Cut returns.
void HVideoItemWidgetQtAVPlugin::GenerateVideoCut()
{
    if (!videoResource)
        return;
    const Lumo::HVideoResourceFileDetailData &data = videoResource->data;
    thumbnailReady = cut->Cut(data.file, HVideoFrameCut::CardSeekTime(data.duration), cutSize, thumbnailPath);
}

void HVideoItemWidgetQtAVPlugin::TimeroutSlot()
{
    cut->Poll();
}

void HVideoItemWidgetQtAVPlugin::StartedSlot() {}

void HVideoItemWidgetQtAVPlugin::StoppedSlot()
{
    if (!pictureStack || pictureStack->count() < 2 || !QFileInfo::exists(thumbnailPath))
        return;
    const QPixmap picture = QPixmap::fromImage(QImage(thumbnailPath));
    pictureLabel->setPixmap(picture.scaled(cutSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pictureStack->setCurrentIndex(1);
}

void HVideoItemWidgetQtAVPlugin::on_processSlider_sliderMoved(int) {}

void HVideoItemWidgetQtAVPlugin::customerSlierReleaseSlot(int) {}

void HVideoItemWidgetQtAVPlugin::costomSliderClickedSlot() {}

void HVideoItemWidgetQtAVPlugin::ShowResourceInfo()
{
    if (!infoDialog)
        infoDialog = new HShowVideoInfoDialog(this);
    // The dialog is kept between calls, so the resource is handed over again each time before it
    // opens.
    infoDialog->SetResource(videoResource);
    infoDialog->exec();
}

void HVideoItemWidgetQtAVPlugin::on_volumeButton_clicked()
{
    ui.volumeButton->setIcon(QIcon(QStringLiteral("images/volume%1.png").arg(muted ? "100" : "0")));
}

void HVideoItemWidgetQtAVPlugin::ImageCapturedSlot(QImage image)
{
    image.save(thumbnailPath);
    thumbnailReady = true;
    captureFailed = false;
}

void HVideoItemWidgetQtAVPlugin::onCaptureError()
{
    captureFailed = true;
    thumbnailReady = false;
}

// Exit code and status are ignored: the thumbnail file on disk decides, and without it the label
// stays as it is.
void HVideoItemWidgetQtAVPlugin::processFinished(int, QProcess::ExitStatus)
{
    if (QFileInfo::exists(thumbnailPath))
        ShowThumbnail();
}

void HVideoItemWidgetQtAVPlugin::ShowThumbnail()
{
    pictureLabel->setPixmap(QPixmap(thumbnailPath));
    StoppedSlot();
}

void HVideoItemWidgetQtAVPlugin::ShowLoadFailed()
{
    // A QLabel holds either text or a picture, so setting the text also drops any picture shown
    // before.
    pictureLabel->setText(tr("Load Failed!"));
}
