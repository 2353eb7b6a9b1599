#pragma once

#include <QString>
#include <QStringList>

// The rule for names that the user types for plans, projects and resources:
// the trimmed text, not empty, at most 45 UTF-16 units, and none of nine
// characters that file systems or our own paths refuse.
class HNameRule
{
public:
    enum Verdict { Accepted, IllegalCharacter, TooLong, Empty };

    static constexpr int MaxLength = 45;

    // The nine characters in the order the warnings list them.
    static QStringList IllegalCharacters();
    // The nine characters joined by single spaces, to follow a warning sentence.
    static QString IllegalCharacterList();
    static bool ContainsIllegalCharacter(const QString &text);

    // The verdict on the trimmed `text`, checked in the order of the verdicts.
    static Verdict Check(const QString &text);

    // A dialog's own translated sentences; the illegal-character one is followed
    // by the character list.
    struct Warnings
    {
        QString illegalCharacter;
        QString tooLong;
        QString empty;
    };
    // The warning for a verdict; empty for an accepted name.
    static QString Warning(Verdict verdict, const Warnings &warnings);
};
