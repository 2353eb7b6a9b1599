#pragma once

#include "ZonekitGlobal.h"

#include <QList>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

// Pieces the content kinds' edit dialogs share: the font-size list, the style
// buttons that keep their state in "customerProperty", and the checkered
// preview area.
class ZONEKIT_EXPORT HEditDialogParts {
public:
    // The items "6" to "99".
    static void FillFontSizes(QComboBox *box);
    // The size a size text names: a positive integer, else 0.
    static int FontSize(const QString &text);

    // A style button's on/off state, kept in its "customerProperty" and shown checked.
    static void SetStyleState(QAbstractButton *button, bool on);
    // Inverts the kept state and returns the new one.
    static bool ToggleStyleState(QAbstractButton *button);

    // A frameless, resizable scroll area ("scrollArea") over a checkered
    // backdrop ("scrollAreaWidgetContents") with `picture` centred by four
    // expanding spacers.
    static QScrollArea *PreviewArea(QWidget *parent, QLabel *picture);

    // A new widget under the object name its dialog's slots are connected by.
    template <class T>
    static T *Make(QWidget *parent, const char *name)
    {
        auto *widget = new T(parent);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    // A 24 x 24 tool button.
    static QToolButton *SquareButton(QWidget *parent, const char *name);
    // The widgets side by side from the left, without margins.
    static QWidget *Row(QWidget *parent, const QList<QWidget *> &widgets);
};
