// The name rule as each of the three name dialogs applies it: the same refusals
// and warnings with the dialog's own noun, and the differences in the live check.
#include "HInputPlanNameDialog.h"
#include "HInputProjectInfoDialog.h"
#include "HInputResNameDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Each kind is one bit, so a table row can name several dialogs: Plan | Resource is 5 and All is
// 7.
enum DialogKind { Plan = 1, Project = 2, Resource = 4, All = Plan | Project | Resource };

// The texts are compared word for word; %1 stands for the dialog's noun, which WithNoun puts in.
const QString Illegal = QStringLiteral("The %1 Name can not contain these illegal characters \\ / : * ? \" < > |");
const QString TooLong = QStringLiteral("The %1 Name cannot exceed the maximum length of 45.");
const QString Empty = QStringLiteral("The %1 Name can not be empty");

// Types into one of the dialogs, presses OK and tells what came of it.
class NameDialogDriver
{
public:
    virtual ~NameDialogDriver() = default;
    virtual QString Noun() const = 0;
    virtual QString NameField() const { return QStringLiteral("lineEdit"); }
    // No value means that the dialog has not accepted a name, which keeps a refusal apart from an
    // accepted text.
    virtual std::optional<QString> AcceptedName() const = 0;
    virtual QWidget &Dialog() = 0;

    // Replaces the whole text in one step and emits textChanged, not textEdited, so the live check
    // sees the finished text and not each letter.
    void Type(const QString &text) { Dialog().findChild<QLineEdit *>(NameField())->setText(text); }
    QString Warning() { return Dialog().findChild<QLabel *>("labelWarn")->text(); }
    // click() does nothing on a disabled button, just as for an operator.
    void Ok() { Dialog().findChild<QPushButton *>("pushButtonOk")->click(); }
};

// Acceptance is read from the close signal and not from the dialog's result: as long as the spy is
// empty, the name counts as refused.
class PlanDriver : public NameDialogDriver
{
public:
    PlanDriver()
        : closed(&dialog, &HInputPlanNameDialog::PlanNameDialogCloseSignal)
    {
        // The main window's answer, as direct as its own connection.
        QObject::connect(&dialog, &HInputPlanNameDialog::CheckIfPlanNameExistsSignal, &dialog, [this](QString name) {
            // On the same thread the call is direct, so the answer arrives before the signal's
            // emit returns. The comparison is exact: "Existing" is taken, "existing" is free.
            QMetaObject::invokeMethod(&dialog, "CheckPlanNameFinishedSlot", Q_ARG(bool, name == "Existing"));
        });
        dialog.SetInfo("Plan", 1, "plan-id");
    }
    QString Noun() const override { return "Plan"; }
    std::optional<QString> AcceptedName() const override
    {
        if (closed.isEmpty())
            return std::nullopt;
        return closed.last().at(0).toString();
    }
    QWidget &Dialog() override { return dialog; }

    HInputPlanNameDialog dialog{nullptr};
    // Declared after dialog because members are constructed in that order and the spy needs the
    // finished dialog.
    QSignalSpy closed;
};

class ProjectDriver : public NameDialogDriver
{
public:
    // A fresh temporary folder holds no project whose name could clash with the typed one.
    ProjectDriver() { dialog.SetSavePath(folder.path()); }
    QString Noun() const override { return "Project"; }
    QString NameField() const override { return QStringLiteral("lineEditName"); }
    std::optional<QString> AcceptedName() const override
    {
        if (dialog.result() != 1)
            return std::nullopt;
        return dialog.GetProjectName();
    }
    QWidget &Dialog() override { return dialog; }

    QTemporaryDir folder;
    HInputProjectInfoDialog dialog{nullptr};
};

class ResourceDriver : public NameDialogDriver
{
public:
    QString Noun() const override { return "Resource"; }
    std::optional<QString> AcceptedName() const override
    {
        if (dialog.result() != QDialog::Accepted)
            return std::nullopt;
        return dialog.GetName();
    }
    QWidget &Dialog() override { return dialog; }

    HInputResNameDialog dialog{nullptr};
};

// Expects a single kind, not a combination; whatever is neither Plan nor Project gives the
// resource dialog.
std::unique_ptr<NameDialogDriver> MakeDriver(DialogKind kind)
{
    switch (kind) {
    case Plan: return std::make_unique<PlanDriver>();
    case Project: return std::make_unique<ProjectDriver>();
    default: return std::make_unique<ResourceDriver>();
    }
}

// A warning of the table with the dialog's noun put in.
QString WithNoun(const QString &warning, const QString &noun)
{
    // Warnings without a place for the noun, such as "The plan name already exists" or the empty
    // one, pass unchanged, because arg() on them would log a complaint.
    return warning.contains("%1") ? warning.arg(noun) : warning;
}

// The two sides of the limit: 45 units are accepted, 46 are refused.
const QString Chars45(45, 'x');
const QString Chars46(46, 'x');

} // namespace

TEST(NameDialogs, ApplyTheNameRuleWithTheirOwnNounsAndLiveChecks)
{
    // Warnings hold %1 for the dialog's noun; an empty accepted name means refused.
    struct Case { const char *name; int dialogs; QString text; QString live; QString afterOk; QString accepted; };
    // The dialogs differ in what they measure while typing. Two spaces, 45 letters and two spaces
    // make 49 units: Plan and Resource warn at once, Project trims first and stays silent, and all
    // of them accept the 45 letters on OK.
    const Case cases[] = {
        {"illegal character", All, "a:b", Illegal, Illegal, ""},
        {"45 units", All, Chars45, "", "", Chars45},
        {"46 units", All, Chars46, TooLong, TooLong, ""},
        {"45 units of a wide script", All, QString(45, QChar(0x8BA1)), "", "", QString(45, QChar(0x8BA1))},
        {"spaces while typing", Plan | Resource, "   ", "", Empty, ""},
        {"spaces while typing", Project, "   ", Empty, Empty, ""},
        {"trimmed", All, " Free ", "", "", "Free"},
        {"long only before trimming", Plan | Resource, "  " + Chars45 + "  ", TooLong, TooLong, Chars45},
        {"long only before trimming", Project, "  " + Chars45 + "  ", "", "", Chars45},
        {"taken plan name", Plan, "Existing", "", "The plan name already exists", ""},
        {"other letter case", Plan, "existing", "", "", "existing"},
    };
    for (const Case &c : cases) {
        for (DialogKind kind : {Plan, Project, Resource}) {
            if (!(c.dialogs & kind))
                continue;
            // Each row and kind gets a new dialog, so no warning or result carries over.
            std::unique_ptr<NameDialogDriver> driver = MakeDriver(kind);
            SCOPED_TRACE(std::string(c.name) + " in the " + driver->Noun().toStdString() + " dialog");
            driver->Type(c.text);
            EXPECT_EQ(driver->Warning(), WithNoun(c.live, driver->Noun()));
            driver->Ok();
            // afterOk is compared only for refused names; for accepted ones the resulting name is
            // what counts.
            if (c.accepted.isEmpty()) {
                EXPECT_EQ(driver->Warning(), WithNoun(c.afterOk, driver->Noun()));
                EXPECT_FALSE(driver->AcceptedName().has_value());
            } else {
                EXPECT_EQ(driver->AcceptedName().value_or("(refused)"), c.accepted);
            }
        }
    }
}

// Asks the rule directly, without a dialog. Each character is tried alone, at the end and at the
// start: for a colon that is ":", "a:" and ":b".
TEST(NameDialogs, RefuseEachOfTheNineCharactersWherever)
{
    for (const QString &character : HNameRule::IllegalCharacters()) {
        SCOPED_TRACE(character.toStdString());
        for (const QString &name : {character, "a" + character, character + "b"})
            EXPECT_EQ(HNameRule::Check(name), HNameRule::IllegalCharacter);
    }
    EXPECT_EQ(HNameRule::IllegalCharacterList(), "\\ / : * ? \" < > |");
    // Brackets, parentheses, spaces and single quotes are allowed, unlike the double quote in the
    // list above.
    EXPECT_EQ(HNameRule::Check("Plan [1] (copy) 'a'"), HNameRule::Accepted);
}
