#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QProgressDialog;
class QWidget;

// Media files taken in a few at a time, each step a tick of the event loop, so
// that the window repaints and answers between the steps. While it runs the
// window refuses the operator's clicks, keys, drops and closing: nothing may
// act on a list that is half built. An import that lasts longer than a moment
// shows how many of its files are done. Each file is first checked on a pool
// thread (reading it may take a while: a video's first picture is decoded),
// all of them at once, and then handled in turn with what its check found.
class ResourceImport : public QObject
{
    Q_OBJECT

public:
    // Why the file is not to be added; empty when it may be. Runs on a pool
    // thread and must hold nothing that may be gone before it ends.
    using FileCheck = std::function<QString(const QString &mediaFile)>;
    using FileStep = std::function<void(const QString &mediaFile, const QString &refusal)>;

    // `window`'s top-level window refuses input until `finish` has run, once,
    // after the last file; the progress shows from `progressAfterMs` on.
    ResourceImport(QWidget *window, std::function<void()> finish, int progressAfterMs);
    ~ResourceImport() override;

    // Files checked by `check` and handled by `step`, after those added before.
    void Add(const QStringList &files, const FileCheck &check, const FileStep &step);
    int Done() const { return done_; }
    int Total() const { return files_.size(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct File {
        QString path;
        QFuture<QString> refusal;
        FileStep step;
    };

    void Step();
    void ShowProgress();
    bool IsRefused(QObject *watched, QEvent *event) const;

    QPointer<QWidget> window_;
    std::function<void()> finish_;
    int progressAfterMs_;
    QList<File> files_;
    // The check of the file whose turn it is, while it runs.
    QFutureWatcher<QString> waiting_;
    int done_ = 0;
    QTimer tick_;
    QElapsedTimer running_;
    QProgressDialog *progress_ = nullptr;
};
