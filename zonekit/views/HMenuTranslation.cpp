/*
 * Each entry carries its own source text, so a language change needs no list of actions kept
 * elsewhere. AddAction stores the text on the action, Retext looks it up again, and Retranslate
 * covers one menu level and leaves linked menus to the caller's function.
 */
#include "HMenuTranslation.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace HMenuTranslation {

QAction *AddAction(QMenu *menu, const char *context, const char *key)
{
    QAction *action = menu->addAction(QCoreApplication::translate(context, key));
    action->setShortcut(QKeySequence());
    action->setProperty("trKey", QString::fromUtf8(key));
    return action;
}

void Retext(QAction *action, const char *context)
{
    const QString key = action->property("trKey").toString();
    if (!key.isEmpty())
        action->setText(QCoreApplication::translate(context, key.toUtf8().constData()));
}

void Retranslate(QMenu *menu, const char *context, const std::function<void(QMenu *)> &descend)
{
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        Retext(action, context);
        // An unset property, or an object that is not a QMenu, casts to null and is passed over.
        if (auto *linked = qobject_cast<QMenu *>(action->property("corvaneMenu").value<QObject *>()))
            descend(linked);
    }
}

} // namespace HMenuTranslation
