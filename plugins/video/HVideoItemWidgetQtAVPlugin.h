#pragma once

#include "HVideoCardForm.h"
#include "views/IHResourceView.h"

#include <QImage>
#include <QProcess>

class HShowVideoInfoDialog;
class HVideoFrameCut;
class QLabel;
class QStackedWidget;

namespace Lumo {
class HVideoResourceFile;
}

// The card of a video resource in the resource list: the thumbnail (cut from a
// video file that has none yet; "Load Failed!" when none comes), the elided
// name and duration, Edit and Delete, and "Show Media Info" for video files and
// network media. It plays nothing: its play-control strip stays hidden.
class HVideoItemWidgetQtAVPlugin : public IHResourceView
{
    Q_OBJECT

public:
    explicit HVideoItemWidgetQtAVPlugin(QWidget *parent = nullptr);
    ~HVideoItemWidgetQtAVPlugin() override;

    void OnInit(QSize cardSize, QSize size2, QSize cutSize, bool flag) override;
    void UpdateUILang() override;

public slots:
    void PlayPauseVideo();
    void StopVideo();
    void onTimerOut();
    void GenerateVideoCut();
    void TimeroutSlot();

private slots:
    void StartedSlot();
    void StoppedSlot();
    void on_processSlider_sliderMoved(int position);
    void customerSlierReleaseSlot(int pos);
    void costomSliderClickedSlot();
    void ShowResourceInfo();
    void on_volumeButton_clicked();
    void ImageCapturedSlot(QImage image);
    void onCaptureError();
    void processFinished(int res, QProcess::ExitStatus stat);

private:
    void BuildMenu(int subType);
    void ShowNameAndDuration();
    void ShowThumbnail();
    void ShowLoadFailed();
    static void EmptyLayout(QLayout *layout);

    HVideoCardForm ui;
    HShowVideoInfoDialog *infoDialog = nullptr;
    int muted = 0;
    int playToggle = 0;
    QStackedWidget *pictureStack = nullptr;
    QLabel *pictureLabel = nullptr;
    QString thumbnailPath;
    bool thumbnailReady = false;
    bool captureFailed = false;
    HVideoFrameCut *cut;
    Lumo::HVideoResourceFile *videoResource = nullptr;
    QSize cutSize;
};
