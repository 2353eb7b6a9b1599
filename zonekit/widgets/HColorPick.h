#pragma once

#include "ZonekitGlobal.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

// The colour choice of the edit dialogs: the standard colour dialog, run
// modally. Tests put an answer in its place, so they never block in the dialog.
class ZONEKIT_EXPORT HColorPick {
public:
    using Picker = std::function<QColor(const QColor &initial, QWidget *parent, const QString &title)>;

    // The chosen colour, or an invalid one when the choice was cancelled.
    static QColor Pick(const QColor &initial, QWidget *parent, const QString &title);
    // Answers every later Pick; an empty picker brings the colour dialog back.
    static void SetPicker(Picker picker);
};
