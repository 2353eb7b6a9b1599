#pragma once

#include "areapanels/IHAreaPlayState.h"

#include <QColor>
#include <QString>

// What the area row and the playlist entry row show alike.
namespace RowDisplay {

// "position/duration", the position as short time text.
QString Progress(qint64 positionMs, const QString &durationText);
// What keeps an area's source from playing, in the operator's language; empty
// while it plays.
ZONEKIT_EXPORT QString SourceStateText(Lumo::HSourceState sourceState);
// A row's time text: its Progress while the source plays, else SourceStateText
// (a source that does not play counts no time).
ZONEKIT_EXPORT QString Played(Lumo::HSourceState sourceState, qint64 positionMs, const QString &durationText);
// The four lines of a progress slider's tooltip, translated in `context`.
QString SliderToolTip(const char *context, qint64 positionMs, const QString &name, const QString &durationText,
                      bool circulation);
bool IsSvg(const QString &path);

// Puts a thumbnail on a row's play button: an SVG through its label's style
// sheet, any other picture fitted to the button.
template <class Button>
void ShowThumbnail(Button *button, const QString &path)
{
    if (IsSvg(path))
        IHAreaPlayState::SetSvgThumbnail(path, button->GetLabel(), button->size(), 0, true);
    else
        button->setImage(IHAreaPlayState::GetThumbnail(path, button->size(), QColor(QStringLiteral("#262B36"))));
}

} // namespace RowDisplay
