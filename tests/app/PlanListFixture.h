#pragma once

#include "ProjectsAndPlansFixture.h"

#include <QJsonObject>
#include <QString>

class HAddListItemWidget;
class HPlanItemWidget;
class HProgramPlan;
class QDialog;

// A main window whose edit page shows the plan list with its add entry, over
// the real project operations with every command recorded.
class PlanListTest : public ProjectsAndPlansTest
{
protected:
    // A fresh window each time.
    void MakePlanList();
    // A plan entry as the engine's saved-plan event adds it; its file lies in
    // the test's folder.
    HProgramPlan *AddPlan(const QString &name, bool checked = false);

    // The name of the plan each recorded load command (code 8) carried, in order.
    QStringList Loaded() const;

    HAddListItemWidget *AddEntry() const;
    HProgramPlan *PlanOfRow(int row) const;
    HPlanItemWidget *EntryOfRow(int row) const;
    // Drags the entry of row `from` onto the entry of row `onto`.
    void DragRowBehind(int from, int onto);

    // The engine's saved-plan event.
    static QString SaveResult(const QString &file, bool success);
    // The message a message box shows, with the lines of its list when it has one.
    static QString DialogText(QDialog *dialog);
    static void ClickMessageButton(QDialog *dialog, int button);
    // Save As with `copy` chosen in the file dialog; each message box it shows
    // is answered with its first button. The messages, in order.
    QStringList SaveAsAnsweringMessages(const QString &copy);
    // Types the name into the plan name dialog and presses OK.
    static void AcceptName(QDialog *dialog, const QString &name);
    static void WritePlanFile(const QString &path, const QByteArray &json);
    static QJsonObject ReadJson(const QString &path);
};
