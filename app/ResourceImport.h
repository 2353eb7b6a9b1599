#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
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
// shows how many of its files are done.
class ResourceImport : public QObject
{
    Q_OBJECT

public:
    using FileStep = std::function<void(const QString &mediaFile)>;

    // `window`'s top-level window refuses input until `finish` has run, once,
    // after the last file; the progress shows from `progressAfterMs` on.
    ResourceImport(QWidget *window, std::function<void()> finish, int progressAfterMs);
    ~ResourceImport() override;

    // Files handled by `step`, after those added before.
    void Add(const QStringList &files, const FileStep &step);
    int Done() const { return done_; }
    int Total() const { return files_.size(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Step();
    void ShowProgress();
    bool IsRefused(QObject *watched, QEvent *event) const;

    QPointer<QWidget> window_;
    std::function<void()> finish_;
    int progressAfterMs_;
    QList<QPair<QString, FileStep>> files_;
    int done_ = 0;
    QTimer tick_;
    QElapsedTimer running_;
    QProgressDialog *progress_ = nullptr;
};
