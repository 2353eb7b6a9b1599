#include "ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace ModalDialogs {

int ExecWith(QDialog &dialog, const std::function<void()> &insideExec)
{
    QTimer::singleShot(0, &dialog, insideExec);
    return dialog.exec();
}

struct Closer::State {
    QTimer timer;
    QStringList seen;
    QDialog *last = nullptr;
};

Closer::Closer(std::function<void(QDialog *)> handle)
    : state(new State)
{
    QObject::connect(&state->timer, &QTimer::timeout, [s = state, handle] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == s->last || !dialog->isVisible())
            return;
        s->last = dialog;
        s->seen << QString::fromLatin1(dialog->metaObject()->className());
        if (handle)
            handle(dialog);
        else
            dialog->reject();
    });
    state->timer.start(10);
}

Closer::~Closer()
{
    delete state;
}

QStringList Closer::Seen() const
{
    return state->seen;
}

} // namespace ModalDialogs
