/*
 * Builds the time text and slider tooltip of a play row, and tells SVG pictures from others by
 * file name. Played makes the choice: a playable source gets its Progress, any other state its
 * SourceStateText. Nothing is stored here, so a row must ask again when its position, state or
 * language changes.
 */
#include "RowDisplay.h"

#include "HStringHelper.h"

#include <QCoreApplication>
#include <QStringList>

namespace RowDisplay {

QString Progress(qint64 positionMs, const QString &durationText)
{
    return Lumo::HStringHelper::MillisecondToStringShort(positionMs, true) + QLatin1Char('/') + durationText;
}

QString SourceStateText(Lumo::HSourceState sourceState)
{
    switch (sourceState) {
    case Lumo::HSourceState::Missing:
        return QCoreApplication::translate("RowDisplay", "File missing");
    case Lumo::HSourceState::Unreadable:
        return QCoreApplication::translate("RowDisplay", "File cannot be read");
    case Lumo::HSourceState::Waiting:
        return QCoreApplication::translate("RowDisplay", "Waiting for the source");
    case Lumo::HSourceState::DeviceMissing:
        return QCoreApplication::translate("RowDisplay", "Device missing");
    case Lumo::HSourceState::NoPages:
        return QCoreApplication::translate("RowDisplay", "Document has no pages");
    case Lumo::HSourceState::Playable:
        break;
    }
    // Playable and any value outside the enumerators end here with an empty text.
    return QString();
}

QString Played(Lumo::HSourceState sourceState, qint64 positionMs, const QString &durationText)
{
    if (sourceState != Lumo::HSourceState::Playable)
        return SourceStateText(sourceState);
    return Progress(positionMs, durationText);
}

QString SliderToolTip(const char *context, qint64 positionMs, const QString &name, const QString &durationText,
                      bool circulation)
{
    // The caller's context selects the translations, so each kind of row can have its own.
    auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };
    return QStringList{tr("Location: ") + Lumo::HStringHelper::MillisecondToStringShort(positionMs, true),
                       tr("Name: ") + name, tr("Duration: ") + durationText,
                       tr("Circulation: ") + (circulation ? tr("Yes") : tr("No"))}
        .join(QLatin1Char('\n'));
}

bool IsSvg(const QString &path)
{
    // Only the name counts and the file is not opened: "A.SVG" passes, "a.svgz" does not.
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

} // namespace RowDisplay
