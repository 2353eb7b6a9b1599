#pragma once

#include "HBaseDialog.h"
#include "HNameRule.h"

#include <memory>

namespace Ui {
class HInputProjectInfoDialog;
}

// Asks for the name of a new project and the folder to save it in, proposing
// "New Project-" and the current time. It ends with result 1 only when the name
// passes the name rule, the folder exists and holds no project file of that
// name; the caller then reads the two values and makes the project.
class HInputProjectInfoDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HInputProjectInfoDialog(QWidget *parent);
    ~HInputProjectInfoDialog() override;

    // The folder the chooser starts in; an empty one shows the documents folder.
    // Also proposes a fresh name.
    void SetSavePath(const QString &folder);
    // The accepted values, trimmed; empty until the dialog is accepted.
    QString GetProjectName() const;
    QString GetSavePath() const;

    // The project file a folder and a name give: one "/" between them, ".lmpp" after.
    static QString ProjectFilePath(const QString &folder, const QString &name);

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_lineEditName_textChanged(const QString &text);
    void on_pushButtonSelectFolder_clicked();

private:
    void AlignFieldLabels();
    void ProposeName();
    void ShowFolder(const QString &folder);
    QString FolderWarning(const QString &folder) const;
    QString Warning(HNameRule::Verdict verdict) const;

    std::unique_ptr<Ui::HInputProjectInfoDialog> ui;
    QString projectName;
    QString savePath;
    QString defaultFolder;
};
