#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QObject;

// The untranslated title or text of each menu and menu entry, so that a
// language switch can translate them again and a chosen entry can be told by
// its source text. The owner of the menus keeps one and says how to translate.
class MenuSourceTexts
{
public:
    using Translate = std::function<QString(const char *)>;

    void Remember(QObject *menuOrAction, const char *source);
    const char *SourceOf(QObject *menuOrAction) const;
    // Every remembered menu and entry but those whose source is `keep`.
    void Retranslate(const Translate &translate, const char *keep = nullptr) const;

private:
    QHash<QObject *, const char *> sources;
};
