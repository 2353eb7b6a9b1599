/*
 * Maps menus and entries to their untranslated texts and sets their translated titles or texts
 * again whenever Retranslate runs over the map.
 */
#include "MenuSourceTexts.h"

#include <QAction>
#include <QMenu>

void MenuSourceTexts::Remember(QObject *menuOrAction, const char *source)
{
    sources.insert(menuOrAction, source);
}

const char *MenuSourceTexts::SourceOf(QObject *menuOrAction) const
{
    return sources.value(menuOrAction);
}

void MenuSourceTexts::Retranslate(const Translate &translate, const char *keep) const
{
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // Addresses are compared here, not characters, so an equal text held elsewhere is not
        // skipped.
        if (it.value() == keep)
            continue;
        if (auto *menu = qobject_cast<QMenu *>(it.key()))
            menu->setTitle(translate(it.value()));
        else if (auto *action = qobject_cast<QAction *>(it.key()))
            action->setText(translate(it.value()));
    }
}
