/*
 * Takes files through a check and a step without blocking the event loop. Add queues the checks on
 * the thread pool and starts a zero-length timer; each tick runs Step, which handles at most one
 * file, in the order added, or waits for that file's check. Meanwhile an application-wide event
 * filter refuses the window's input. After the last file the filter comes off and finish_ is
 * called.
 */
#include "ResourceImport.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QWidget>
#include <QtConcurrent>

namespace {

bool IsOperatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

ResourceImport::ResourceImport(QWidget *window, std::function<void()> finish, int progressAfterMs)
    : window_(window)
    , finish_(std::move(finish))
    , progressAfterMs_(progressAfterMs)
{
    tick_.setSingleShot(true);
    tick_.setInterval(0);
    connect(&tick_, &QTimer::timeout, this, &ResourceImport::Step);
    connect(&waiting_, &QFutureWatcher<QString>::finished, &tick_, [this] { tick_.start(); });
    running_.start();
    // Also while a step waits for a slow check.
    QTimer::singleShot(progressAfterMs_, this, [this] {
        if (done_ < files_.size())
            ShowProgress();
    });
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

ResourceImport::~ResourceImport()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    delete progress_;
}

void ResourceImport::Add(const QStringList &files, const FileCheck &check, const FileStep &step)
{
    for (const QString &file : files)
        files_ << File{file, QtConcurrent::run(check, file), step};
    // An empty list starts the tick too, so an import of no files still gets to finish_.
    if (!tick_.isActive())
        tick_.start();
}

bool ResourceImport::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsRefused(watched, event))
        return false;
    // An accepted override keeps a key from reaching the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        event->ignore();
    return true;
}

bool ResourceImport::IsRefused(QObject *watched, QEvent *event) const
{
    if (!window_ || !IsOperatorInput(event->type()))
        return false;
    // Dialogs and menus are windows of their own, so their input passes even when this window is
    // their parent.
    const auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == window_->window();
}

void ResourceImport::Step()
{
    // One file a step: the window answers between any two.
    if (done_ < files_.size()) {
        // A copy, because the step may call Add, and appending can move the list's elements.
        const File file = files_.at(done_);
        if (file.refusal.isFinished()) {
            file.step(file.path, file.refusal.result());
            ++done_;
        } else {
            // The next step comes when the check is done.
            waiting_.setFuture(file.refusal);
        }
    }
    if (progress_ || running_.elapsed() >= progressAfterMs_)
        ShowProgress();
    if (done_ < files_.size()) {
        // A check that ended since the test above no longer runs, so the tick starts at once; the
        // watcher's signal then merely restarts it.
        if (!waiting_.isRunning())
            tick_.start();
        return;
    }
    // Only input is released here; the busy cursor stays until the destructor.
    qApp->removeEventFilter(this);
    if (progress_)
        progress_->hide();
    finish_();
}

void ResourceImport::ShowProgress()
{
    if (!progress_) {
        progress_ = new QProgressDialog(window_);
        progress_->setObjectName("resourceImportProgress");
        progress_->setWindowTitle(tr("Adding resources"));
        progress_->setCancelButton(nullptr);
        // At 3 of 3 the dialog would otherwise reset and hide itself, though a later Add may make
        // it 3 of 5.
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(0);
        progress_->show();
    }
    progress_->setMaximum(Total());
    progress_->setValue(done_);
    progress_->setLabelText(tr("Importing files: %1 of %2").arg(done_).arg(Total()));
}
