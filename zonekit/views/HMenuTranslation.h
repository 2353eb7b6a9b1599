#pragma once

#include "ZonekitGlobal.h"

#include <functional>

class QAction;
class QMenu;

// Menus whose entries follow the language: each translatable entry keeps its
// source text in the property "trKey", and an entry may name a further menu to
// re-translate in its property "corvaneMenu".
namespace HMenuTranslation {

// Adds an entry with the translation of `key` in `context`, no shortcut, and the key kept.
ZONEKIT_EXPORT QAction *AddAction(QMenu *menu, const char *context, const char *key);
// Gives the action the translation of its "trKey" in `context`; without a key it keeps its text.
ZONEKIT_EXPORT void Retext(QAction *action, const char *context);
// Re-texts every entry of `menu` (nothing for a null menu) and hands each menu
// that an entry names to `descend`.
ZONEKIT_EXPORT void Retranslate(QMenu *menu, const char *context, const std::function<void(QMenu *)> &descend);

} // namespace HMenuTranslation
