#include "HNameRule.h"

QStringList HNameRule::IllegalCharacters()
{
    return {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"};
}

QString HNameRule::IllegalCharacterList(const QStringList &illegal)
{
    return illegal.join(' ');
}

bool HNameRule::ContainsIllegalCharacter(const QString &text, const QStringList &illegal)
{
    for (const QString &character : illegal)
        if (text.contains(character, Qt::CaseSensitive))
            return true;
    return false;
}

HNameRule::Verdict HNameRule::Check(const QString &text, const QStringList &illegal)
{
    const QString name = text.trimmed();
    if (ContainsIllegalCharacter(name, illegal))
        return IllegalCharacter;
    if (name.length() > MaxLength)
        return TooLong;
    if (name.isEmpty())
        return Empty;
    return Accepted;
}

QString HNameRule::Warning(Verdict verdict, const Warnings &warnings, const QStringList &illegal)
{
    switch (verdict) {
    case IllegalCharacter: return warnings.illegalCharacter + IllegalCharacterList(illegal);
    case TooLong: return warnings.tooLong;
    case Empty: return warnings.empty;
    case Accepted: break;
    }
    return QString();
}

QString HNameRule::TypingWarning(const QString &text, const Warnings &warnings, const QStringList &illegal)
{
    const Verdict verdict = Check(text, illegal);
    return verdict == Empty ? QString() : Warning(verdict, warnings, illegal);
}
