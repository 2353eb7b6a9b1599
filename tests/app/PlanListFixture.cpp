/*
 * Drives the plan list of a real main window for the tests. MakePlanList builds the window,
 * AddPlan fills the list, and the row helpers reach an entry through its row widget or the plan
 * pointer in its user data. What the project operations sent is read back from their record, and
 * dialogs are answered by clicking buttons found by object name. A window has to exist before any
 * helper that reaches into it is called.
 */
#include "PlanListFixture.h"

#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HProgramSaveResult.h"
#include "HStringHelper.h"
#include "ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

void PlanListTest::MakePlanList()
{
    window.reset();
    MakeWindow();
    window->InitEditPage();
    projects->AddPlanAddButtonItem();
    // Cleared last, so that a test sees only the commands its own steps send.
    projects->sent.clear();
}

// The fresh id gives two plans of the same name separate file paths. The helper writes no file
// itself; a test that needs one calls WritePlanFile. The result relies on the new plan being last
// in the list.
HProgramPlan *PlanListTest::AddPlan(const QString &name, bool checked)
{
    const QString id = Lumo::HStringHelper::CreateUUidString();
    const QString file = root + "/" + id + ".lmp";
    projects->AddPlanItem(id, name, file + ".png", file, checked);
    return M().projectPlans.isEmpty() ? nullptr : M().projectPlans.last();
}

QStringList PlanListTest::Loaded() const
{
    QStringList names;
    for (int i = 0; i < projects->sent.size(); ++i) {
        if (Sent(i).value("type").toInt() == 8)
            names << Sent(i).value("programName").toString();
    }
    return names;
}

HAddListItemWidget *PlanListTest::AddEntry() const
{
    QListWidget &list = *window->Members().PlanListWidget;
    for (int row = 0; row < list.count(); ++row) {
        if (auto *entry = qobject_cast<HAddListItemWidget *>(list.itemWidget(list.item(row))))
            return entry;
    }
    return nullptr;
}

// The row must exist, since item() gives null outside the list. Data that is not a void pointer
// yields null instead of being cast to a plan.
HProgramPlan *PlanListTest::PlanOfRow(int row) const
{
    const QVariant data = window->Members().PlanListWidget->item(row)->data(Qt::UserRole);
    return data.userType() == QMetaType::VoidStar ? static_cast<HProgramPlan *>(data.value<void *>()) : nullptr;
}

HPlanItemWidget *PlanListTest::EntryOfRow(int row) const
{
    QListWidget &list = *window->Members().PlanListWidget;
    return qobject_cast<HPlanItemWidget *>(list.itemWidget(list.item(row)));
}

void PlanListTest::DragRowBehind(int from, int onto)
{
    QListWidget &list = *window->Members().PlanListWidget;
    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QPoint start = list.visualItemRect(list.item(from)).center();
    const QPoint end = list.visualItemRect(list.item(onto)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // A move names no button as its cause but the left one as held, which is how Qt marks a drag.
    QMouseEvent move(QEvent::MouseMove, end, list.viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, end);
}

QString PlanListTest::SaveResult(const QString &file, bool success)
{
    return Lumo::HProgramSaveResult(file, success).Serialize();
}

QString PlanListTest::DialogText(QDialog *dialog)
{
    auto *label = dialog->findChild<QLabel *>("messageLabel");
    QStringList lines{label ? label->text() : QString()};
    if (auto *list = dialog->findChild<QListWidget *>()) {
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
    }
    return lines.join('\n');
}

void PlanListTest::ClickMessageButton(QDialog *dialog, int button)
{
    dialog->findChild<QPushButton *>(QString("messageButton%1").arg(button))->click();
}

QStringList PlanListTest::SaveAsAnsweringMessages(const QString &copy)
{
    projects->SetFileDialogs({}, [copy](QWidget *, const QString &, const QString &, const QString &) {
        return copy;
    });
    QStringList messages;
    // Set up before SaveAsSlot runs, because a modal box would otherwise hold up that call with
    // nobody to answer it.
    ModalDialogs::Closer closer([&messages](QDialog *dialog) {
        messages << DialogText(dialog);
        ClickMessageButton(dialog, 1);
    });
    window->SaveAsSlot();
    return messages;
}

void PlanListTest::AcceptName(QDialog *dialog, const QString &name)
{
    dialog->findChild<QLineEdit *>("lineEdit")->setText(name);
    dialog->findChild<QPushButton *>("pushButtonOk")->click();
}

void PlanListTest::WritePlanFile(const QString &path, const QByteArray &json)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
}

// An unreadable file and text that is no JSON object both give an empty object.
QJsonObject PlanListTest::ReadJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
