#pragma once

#include "CorelibGlobal.h"

#include <QString>
#include <QStringList>

// The rule for names that the user types for plans, projects and resources:
// the trimmed text, not empty, at most 45 UTF-16 units, and none of nine
// characters that file systems or our own paths refuse. A dialog may hand in
// its own list of those characters, in the order its warning lists them.
class CORELIB_EXPORT HNameRule
{
public:
    enum Verdict { Accepted, IllegalCharacter, TooLong, Empty };

    static constexpr int MaxLength = 45;

    // The nine characters in the order the warnings list them.
    static QStringList IllegalCharacters();
    // The characters joined by single spaces, to follow a warning sentence.
    static QString IllegalCharacterList(const QStringList &illegal = IllegalCharacters());
    static bool ContainsIllegalCharacter(const QString &text, const QStringList &illegal = IllegalCharacters());

    // The verdict on the trimmed `text`, checked in the order of the verdicts.
    static Verdict Check(const QString &text, const QStringList &illegal = IllegalCharacters());

    // A dialog's own translated sentences; the illegal-character one is followed
    // by the character list.
    struct Warnings
    {
        QString illegalCharacter;
        QString tooLong;
        QString empty;
    };
    // The warning for a verdict; empty for an accepted name.
    static QString Warning(Verdict verdict, const Warnings &warnings, const QStringList &illegal = IllegalCharacters());
    // The warning while the name is being typed: an empty name is refused only on OK.
    static QString TypingWarning(const QString &text, const Warnings &warnings,
                                 const QStringList &illegal = IllegalCharacters());
};
