/*
 * Keeps what is shown apart from what is accepted: the line edits hold the working values, and
 * projectName and savePath are written only when OK has passed its last check. SetSavePath fills
 * both fields and sets the folder the chooser starts in. The name is judged while typing and again
 * at OK, the folder's existence at OK. The project file itself is not created here.
 */
#include "HInputProjectInfoDialog.h"

#include "HDialogForm.h"
#include "HStringHelper.h"
#include "ui_HInputProjectInfoDialog.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A fresh account may have no Documents folder yet: one that is proposed is made,
// so that OK on the proposal works.
QString DocumentsFolder()
{
    // writableLocation gives an empty string when no such folder can be determined; that result
    // then meets the check for an empty path.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return folder;
}

} // namespace

HInputProjectInfoDialog::HInputProjectInfoDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HInputProjectInfoDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Input Project Info"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Enter in either field means OK; the chooser comes first in the focus chain
    // and would otherwise be the default button.
    ui->pushButtonOk->setDefault(true);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HInputProjectInfoDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HInputProjectInfoDialog::on_pushButtonCancel_clicked);
    connect(ui->lineEditName, &QLineEdit::textChanged, this, &HInputProjectInfoDialog::on_lineEditName_textChanged);
    connect(ui->pushButtonSelectFolder, &QPushButton::clicked, this,
            &HInputProjectInfoDialog::on_pushButtonSelectFolder_clicked);
    ProposeName();
    AlignFieldLabels();
}

HInputProjectInfoDialog::~HInputProjectInfoDialog() = default;

// Needs the form's texts in place, as the size hints depend on them: widths of 70 and 90 give both
// labels a minimum of 90.
void HInputProjectInfoDialog::AlignFieldLabels()
{
    // The two field rows are laid out apart; labels of one width line their fields up.
    const int width = std::max(ui->label->sizeHint().width(), ui->label_3->sizeHint().width());
    ui->label->setMinimumWidth(width);
    ui->label_3->setMinimumWidth(width);
}

void HInputProjectInfoDialog::SetSavePath(const QString &folder)
{
    // An empty folder stays empty here although the documents folder is shown; the chooser fills
    // it in on first use.
    defaultFolder = folder;
    ProposeName();
    ShowFolder(folder.isEmpty() ? DocumentsFolder() : folder);
}

QString HInputProjectInfoDialog::GetProjectName() const
{
    return projectName;
}

QString HInputProjectInfoDialog::GetSavePath() const
{
    return savePath;
}

QString HInputProjectInfoDialog::ProjectFilePath(const QString &folder, const QString &name)
{
    // "D:/" and "Demo" give "D:/Demo.lmpp", while "D:/work" and "Demo" give "D:/work/Demo.lmpp".
    const QString separator = folder.endsWith('/') ? QString() : QStringLiteral("/");
    return folder + separator + name + ".lmpp";
}

void HInputProjectInfoDialog::on_pushButtonOk_clicked()
{
    const QString name = ui->lineEditName->text().trimmed();
    const QString folder = ui->lineEditSavePath->text().trimmed();
    // The name has to pass before the file path is built from it, as a "/" in it would point into
    // another folder.
    const HNameRule::Verdict verdict = HNameRule::Check(name);
    if (verdict != HNameRule::Accepted) {
        ui->labelWarn->setText(Warning(verdict));
        return;
    }
    if (folder.isEmpty()) {
        ui->labelWarnPath->setText(tr("The Save Path can not be empty"));
        return;
    }
    const QString folderWarning = FolderWarning(folder);
    if (!folderWarning.isEmpty()) {
        ui->labelWarn->setText(folderWarning);
        return;
    }
    const QString projectFile = ProjectFilePath(folder, name);
    // exists is also true for a directory of that name, which blocks the name too.
    if (QFileInfo::exists(projectFile)) {
        const QString warning = tr("The Project file already exists:") + projectFile;
        ui->labelWarn->setText(warning);
        ui->labelWarn->setToolTip(warning);
        return;
    }
    // Stored only now, so a refused or cancelled attempt leaves the getters at the last accepted
    // values.
    projectName = name;
    savePath = folder;
    done(1);
}

void HInputProjectInfoDialog::on_pushButtonCancel_clicked()
{
    reject();
}

// Unlike the plan and resource dialogs, an empty name warns while typing.
void HInputProjectInfoDialog::on_lineEditName_textChanged(const QString &)
{
    // An accepted name gives an empty warning, so this one call both sets and clears the label.
    ui->labelWarn->setText(Warning(HNameRule::Check(ui->lineEditName->text())));
}

void HInputProjectInfoDialog::on_pushButtonSelectFolder_clicked()
{
    if (defaultFolder.isEmpty())
        defaultFolder = DocumentsFolder();
    QString folder = QFileDialog::getExistingDirectory(this, tr("Select Folder"), defaultFolder,
                                                       QFileDialog::ShowDirsOnly).trimmed();
    // Cancel gives an empty string, and trimming can turn a path into one that does not exist;
    // both fall back to the default folder, which replaces what the field held.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = defaultFolder;
    ShowFolder(folder);
    if (folder.trimmed().isEmpty())
        ui->labelWarnPath->setText(tr("The Save Path can not be empty"));
    else
        ui->labelWarnPath->clear();
}

// Selected, so that a name typed at once takes its place.
void HInputProjectInfoDialog::ProposeName()
{
    ui->lineEditName->setText(tr("New Project-") + Lumo::HStringHelper::GetCurrentTimeStr());
    ui->lineEditName->selectAll();
}

void HInputProjectInfoDialog::ShowFolder(const QString &folder)
{
    ui->lineEditSavePath->setText(folder);
    ui->lineEditSavePath->setToolTip(folder);
}

// Empty when the folder is an existing directory.
QString HInputProjectInfoDialog::FolderWarning(const QString &folder) const
{
    const QFileInfo info(folder);
    // isDir is false for a missing path too, so existence is tested first to tell the two cases
    // apart.
    if (!info.exists())
        return tr("The Save Path not found");
    if (!info.isDir())
        return tr("Please select a valid folder path");
    return QString();
}

QString HInputProjectInfoDialog::Warning(HNameRule::Verdict verdict) const
{
    // The order must match the fields of HNameRule::Warnings, and the first sentence ends in a
    // space because the character list is appended directly.
    return HNameRule::Warning(verdict, {tr("The Project Name can not contain these illegal characters "),
                                        tr("The Project Name cannot exceed the maximum length of 45."),
                                        tr("The Project Name can not be empty")});
}
