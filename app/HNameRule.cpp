/*
 * Judges a name and turns the verdict into a dialog's sentence. Check trims for itself, whereas
 * ContainsIllegalCharacter looks at the text as given.
 */
#include "HNameRule.h"

QStringList HNameRule::IllegalCharacters()
{
    return {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"};
}

QString HNameRule::IllegalCharacterList()
{
    return IllegalCharacters().join(' ');
}

bool HNameRule::ContainsIllegalCharacter(const QString &text)
{
    for (const QString &character : IllegalCharacters())
        if (text.contains(character, Qt::CaseSensitive))
            return true;
    return false;
}

HNameRule::Verdict HNameRule::Check(const QString &text)
{
    const QString name = text.trimmed();
    // A 50-character name with a "?" in it is reported as IllegalCharacter, not TooLong.
    if (ContainsIllegalCharacter(name))
        return IllegalCharacter;
    if (name.length() > MaxLength)
        return TooLong;
    if (name.isEmpty())
        return Empty;
    return Accepted;
}

QString HNameRule::Warning(Verdict verdict, const Warnings &warnings)
{
    // Without a default, compilers can point out a verdict that is added later and not handled.
    switch (verdict) {
    case IllegalCharacter: return warnings.illegalCharacter + IllegalCharacterList();
    case TooLong: return warnings.tooLong;
    case Empty: return warnings.empty;
    case Accepted: break;
    }
    return QString();
}
