#pragma once

// A popup menu answered as the operator answers it, from a timer while the menu runs.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

// What a popup menu offers: "text" for an enabled entry, "(text)" for a disabled
// one, "[x]" in front of a checked one; hidden entries and separators are left out.
inline QString Offer(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = (action->isChecked() ? "[x]" : "") + action->text();
        texts << (action->isEnabled() ? text : "(" + text + ")");
    }
    return texts.join(", ");
}

// Once a popup menu is open: notes what it offers, then chooses `choice` (closes
// it when empty); "Add Tool/Text" goes through a sub-menu.
class MenuAnswer
{
public:
    explicit MenuAnswer(const QString &choice)
        : path(choice.split('/', Qt::SkipEmptyParts))
    {
        QObject::connect(&poll, &QTimer::timeout, [this] { Answer(); });
        poll.start(10);
    }

    QString offered;

private:
    void Answer()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || menu == answered)
            return;
        answered = menu;
        if (offered.isEmpty())
            offered = Offer(menu);
        const QString wanted = path.value(step);
        for (QAction *action : menu->actions()) {
            if (wanted.isEmpty() || action->text() != wanted)
                continue;
            menu->setActiveAction(action);
            QTest::keyClick(menu, ++step < path.size() ? Qt::Key_Right : Qt::Key_Return);
            if (step >= path.size())
                poll.stop();
            return;
        }
        poll.stop();
        menu->close();
    }

    QStringList path;
    int step = 0;
    QMenu *answered = nullptr;
    QTimer poll;
};
