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
};

// Marks a dialog handled until it closes: a dialog kept and run again, or a
// new one at the same address, is handled anew.
const char *const HandledProperty = "modalDialogsHandled";

Closer::Closer(std::function<void(QDialog *)> handle)
    : state(new State)
{
    QObject::connect(&state->timer, &QTimer::timeout, [s = state, handle] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property(HandledProperty).toBool() || !dialog->isVisible())
            return;
        dialog->setProperty(HandledProperty, true);
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->setProperty(HandledProperty, false); });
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
