/*
 * Connects the name rule to a dialog's warning label. Both checks use the same texts; the typing
 * check rewrites the label each time, while the OK check writes only on refusal.
 */
#include "HEditNameCheck.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

HNameRule::Warnings Warnings()
{
    // Built anew on each call, so the texts follow the translation in force at that moment. The
    // order must match the fields of HNameRule::Warnings.
    return {QCoreApplication::translate("HEditNameCheck", "The Name can not contain these illegal characters "),
            QCoreApplication::translate("HEditNameCheck", "The Name cannot exceed the maximum length of 45."),
            QCoreApplication::translate("HEditNameCheck", "The Name can not be empty.")};
}

} // namespace

bool HEditNameCheck::WhileTyping(QLabel *warn, const QString &name, const QStringList &illegal)
{
    const QString warning = HNameRule::TypingWarning(name, Warnings(), illegal);
    // An empty warning means that the name passes, and writing it also clears an earlier message.
    warn->setText(warning);
    return warning.isEmpty();
}

bool HEditNameCheck::OnOk(QLabel *warn, const QString &name, const QStringList &illegal)
{
    const HNameRule::Verdict verdict = HNameRule::Check(name, illegal);
    if (verdict == HNameRule::Accepted)
        return true;
    warn->setText(HNameRule::Warning(verdict, Warnings(), illegal));
    return false;
}
