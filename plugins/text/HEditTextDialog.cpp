/*
 * Edits a text record in a copy of its own and keeps a rendered picture of the text beside it. The
 * constructor prepares the widgets, SetResourceFile copies the record in and fills them, and two
 * timers start the rendering and the first matching of the format tools to the text. OK completes
 * a pending rendering, refuses a picture that is too large, stages the file and writes the widgets
 * back into the record. The picture file is replaced only when CommitPicture is called after that.
 */
#include "HEditTextDialog.h"

#include "CustomFontComboBox.h"
#include "HCustomerTextEdit.h"
#include "HLogger.h"
#include "HTextEffectWidget.h"
#include "widgets/HEditNameCheck.h"
#include "widgets/ImageUnderlineButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace {

// Indexed by the effect number, so the order has to match the rows of the move effect list.
const char *const EffectNames[] = {"default", "MoveLeft", "MoveRight", "MoveUp", "MoveDown"};
const QString DefaultFamily = QStringLiteral("Microsoft YaHei");
const QString SongFamily = QStringLiteral("宋体");

// The installed family a font of `wanted` is drawn with: where the family is
// missing, its stand-in or the machine's regular sans font.
QString InstalledFamily(const QString &wanted)
{
    QFont font(wanted);
    font.setStyleHint(QFont::SansSerif);
    // QFontInfo reports the font that was matched, while QFont::family would only repeat the
    // request.
    return QFontInfo(font).family();
}

} // namespace

HEditTextDialog::HEditTextDialog(QWidget *parent)
    : HBaseDialog(parent)
    , renderEditor_(new QTextEdit)
{
    ui.SetupUi(this);
    ui.comboBoxSpeed->setCurrentIndex(0);
    // Connects slots by their names, such as on_pushButtonOk_clicked, so the widgets must exist by
    // now. The speed index is set before it and reaches no slot connected here.
    QMetaObject::connectSlotsByName(this);
    SetContent(ui.subCenterFrame);
    SetTitle(tr("Text Setting"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    renderEditor_->hide();
    renderEditor_->setTextColor(Qt::white);
    renderEditor_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without wrapping, a line ends only where the text has a break, whatever the width of the
    // widget.
    renderEditor_->setLineWrapMode(QTextEdit::NoWrap);
    renderEditor_->setFont(QFont(InstalledFamily(DefaultFamily), fontSize_));

    illegalCharacters_ = QStringList{"\\", "/", ":", "*", "?", "\"", "<", ">", "|"};
    SetupEditors();
    ui.labelTips->setToolTip(tr("If the width or height is too large,It is recommended to reduce the font size "
                                "or press Enter to switch multiple lines."));
    // Starting a timer that is already running restarts it, so several requests in quick
    // succession lead to one rendering.
    generationTimer_.setSingleShot(true);
    connect(&generationTimer_, &QTimer::timeout, this, &HEditTextDialog::GenerateTextImgSlot);
    initialSyncTimer_.setSingleShot(true);
    connect(&initialSyncTimer_, &QTimer::timeout, this, &HEditTextDialog::InitialSync);
    // Fires from the event loop, so a SetResourceFile called straight after construction has put
    // its text in place before InitialSync reads it.
    initialSyncTimer_.start(100);
}

HEditTextDialog::~HEditTextDialog()
{
    // Created without a parent, so no other widget deletes it.
    delete renderEditor_;
}

void HEditTextDialog::SetupEditors()
{
    const QScopedValueRollback<bool> filling(filling_, true);
    HCustomerTextEdit *edit = ui.textEdit;
    edit->setTextColor(Qt::white);
    edit->setTextBackgroundColor(Qt::black);
    edit->setFont(QFont(InstalledFamily(DefaultFamily), 16));
    // The Song family is the editor's own only where it is installed.
    if (QFontDatabase().families().contains(SongFamily))
        edit->setFont(QFont(SongFamily, 16));
    edit->document()->setDocumentMargin(1);
    QTextCharFormat format = edit->currentCharFormat();
    // Puts a transparent background in place of the black one set above and keeps the rest of the
    // format, such as the white text.
    format.setBackground(QBrush(Qt::transparent, Qt::SolidPattern));
    edit->setCurrentCharFormat(format);

    ui.toolButtonAntialias->setCheckable(true);
    ui.toolButtonAntialias->hide();
    for (QToolButton *button : {ui.toolButtonBold, ui.toolButtonItalics, ui.toolButtonUnderline})
        button->setCheckable(true);
    ui.fontComboBox->setFixedWidth(120);
    ui.comboBoxFontSize->setFixedWidth(60);
    // The sizes run from 6 to 99, so size 16 sits at index 10. SetResourceFile uses the same lower
    // bound.
    for (int size = 6; size <= 99; ++size)
        ui.comboBoxFontSize->addItem(QString::number(size));
    ui.comboBoxFontSize->installEventFilter(this);
}

void HEditTextDialog::SetResourceFile(const Lumo::HTextResourceFile *record, bool edit)
{
    const QScopedValueRollback<bool> filling(filling_, true);
    edit_ = edit ? 1 : 0;
    // Working on a copy leaves the caller's record untouched when the dialog is cancelled. With
    // null, record_ stays as it is.
    if (record)
        record_ = *record;
    // A size below the smallest one listed is replaced by the dialog's current size; after this
    // step record and dialog agree.
    if (record_.data.fontSize < 6)
        record_.data.fontSize = fontSize_;
    fontSize_ = record_.data.fontSize;
    // A new text, or one saved empty, starts with the sample text. That path loads no picture,
    // which is why the timer at the end is started for it alone.
    const bool defaultText = edit_ == 0 || record_.data.isEmptyText;
    if (defaultText)
        ShowDefaultText();
    else
        LoadEditorText();

    const QString name = record_.name;
    // setText emits no signal when the text stays the same, for instance an empty name in a fresh
    // field, so the name check is then called directly.
    if (ui.nameLineEdit->text() == name)
        on_nameLineEdit_textChanged(name);
    ui.nameLineEdit->setText(name);

    const Lumo::HTextResourceFileDetailData &data = record_.data;
    ui.doubleSpinBoxSpeedX->setValue(data.moveSpeedMultiple);
    // Speeds count from 1 and rows from 0: speed 3 selects row 2. A speed of 0 gives -1, no
    // selection, and WriteBack then leaves the record's speed alone.
    ui.comboBoxSpeed->setCurrentIndex(data.moveSpeed - 1);
    ui.comboBoxHoldTime->setCurrentIndex(static_cast<int>(data.holdTime));
    if (!SelectListedSize(QString::number(fontSize_)))
        ui.comboBoxFontSize->setCurrentText(QString::number(fontSize_));
    ShowHideEffectTool(data.effectInt);
    ui.comboBoxMoveEffect->setCurrentIndex(data.effectInt);
    SetHAlignBottonsStyleSheet();
    SetVAlignBottonsStyleSheet();
    ui.toolButtonAntialias->setStyleSheet(data.antialias ? antialiasOnStyle_ : antialiasOffStyle_);
    ui.toolButtonAntialias->setChecked(data.antialias);
    ui.toolButtonBGColor->SetColor(data.selectBgColor);
    // WriteBack reads the colour from this property, not from the button's display.
    ui.toolButtonBGColor->setProperty("BGColor", data.selectBgColor);
    ui.textEdit->setFocus();
    ui.textEdit->moveCursor(QTextCursor::End);
    // A first choice only: when InitialSync runs later, it selects the family found at the end of
    // the text if that is listed.
    const int song = ui.fontComboBox->findText(SongFamily, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (song >= 0)
        ui.fontComboBox->setCurrentIndex(song);
    if (defaultText)
        generationTimer_.start(10);
}

void HEditTextDialog::ShowDefaultText()
{
    ui.textEdit->setPlainText(tr("Corvane Technology"));
    QTextCursor cursor(ui.textEdit->document());
    cursor.select(QTextCursor::Document);
    // Holds just the two colours, so merging it leaves the font and size of the text as they are.
    QTextCharFormat format;
    format.setForeground(record_.data.selectTextColor);
    format.setUnderlineColor(record_.data.selectTextColor);
    cursor.mergeCharFormat(format);
}

void HEditTextDialog::LoadEditorText()
{
    const Lumo::HTextResourceFileDetailData &data = record_.data;
    ui.textEdit->setHtml(data.html);
    QImageReader reader(data.file);
    // Goes by the file's content, so a suffix that does not fit does no harm.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    // The text is already in the editor at this point, so it can be edited without its picture. If
    // image_ is still null, OK renders a new one.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    image_ = QPixmap::fromImage(picture);
    if (image_.isNull())
        return;
    ui.labelShowArea_->SetData(image_, data.effectInt, data.moveSpeed, data.moveSpeedMultiple, data.holdTime, false);
    ShowSizeTips(QString::number(image_.width()), QString::number(image_.height()));
}

void HEditTextDialog::ShowSizeTips(const QString &width, const QString &height)
{
    ui.labelTips->setText(tr("Tips: Current text area width is ") + width + tr(" Pixel, height is ") + height +
                          tr(" Pixel, ") + tr("Recommended width or height should not exceed 8100 pixels,") +
                          tr("Press enter key to switch multiple lines."));
}

void HEditTextDialog::InitialSync()
{
    QTextCursor cursor(ui.textEdit->document());
    // At the end of the document the cursor gives the format of the last character, so the tools
    // show the look that further typing continues with.
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat format = cursor.charFormat();
    const int family = ui.fontComboBox->findText(FamilyOf(format), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (family >= 0)
        ui.fontComboBox->setCurrentIndex(family);
    const QColor color = format.foreground().color();
    ui.toolButtonSelectColor->SetColor(color);
    ui.toolButtonSelectColor->setProperty("SelectColor", color);
    ui.toolButtonBold->setChecked(format.font().bold());
    ui.toolButtonItalics->setChecked(format.font().italic());
    ui.toolButtonUnderline->setChecked(format.font().underline());
    rememberedFormat_ = format;
    ui.textEdit->setCurrentCharFormat(format);
}

QString HEditTextDialog::FamilyOf(const QTextCharFormat &format) const
{
    // Text without a family of its own is drawn in the editor's.
    return format.hasProperty(QTextFormat::FontFamily) ? format.fontFamily()
                                                       : ui.textEdit->document()->defaultFont().family();
}

// Points into the dialog, so it must not be used after the dialog is gone. It holds the edited
// values once OK has run WriteBack.
Lumo::HTextResourceFile *HEditTextDialog::GetResourceFile()
{
    return &record_;
}

void HEditTextDialog::SetHAlignBottonsStyleSheet()
{
    // The order gives hAlign its meaning: 0 left, 1 centre, 2 right. Another value matches no
    // button.
    const QList<QToolButton *> buttons{ui.toolButtonLeftAlign, ui.toolButtonCenterAlign, ui.toolButtonRightAlign};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == record_.data.hAlign);
}

void HEditTextDialog::SetVAlignBottonsStyleSheet()
{
    // Here the order stands for vAlign: 0 top, 1 middle, 2 bottom.
    const QList<QToolButton *> buttons{ui.toolButtonTopAlign, ui.toolButtonMiddleAlign, ui.toolButtonBottonAlign};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == record_.data.vAlign);
}

// Effect 0 does not move, so the speed tools are hidden for it. The hold time tools are hidden
// whatever the effect, yet their list still carries the record's value through to WriteBack.
void HEditTextDialog::ShowHideEffectTool(int effect)
{
    for (QWidget *tool : {static_cast<QWidget *>(ui.labelSpeed), static_cast<QWidget *>(ui.comboBoxSpeed),
                          static_cast<QWidget *>(ui.doubleSpinBoxSpeedX)})
        tool->setVisible(effect != 0);
    for (QWidget *tool : {static_cast<QWidget *>(ui.labelHoldTime), static_cast<QWidget *>(ui.comboBoxHoldTime),
                          static_cast<QWidget *>(ui.labelSecond)})
        tool->hide();
}

void HEditTextDialog::on_nameLineEdit_textChanged(const QString &name)
{
    refusedAsTooLarge_ = false; // the name's own warning takes the place
    // Without this flag, or one set by another change, OK closes the dialog and saves nothing.
    if (HEditNameCheck::WhileTyping(ui.labelWarn, name, illegalCharacters_))
        changed_ = true;
}

void HEditTextDialog::on_pushButtonOk_clicked()
{
    if (!HEditNameCheck::OnOk(ui.labelWarn, ui.nameLineEdit->text(), illegalCharacters_))
        return;
    // The saved picture must show the last text, and a text without one gets one.
    if (generationTimer_.isActive() || image_.isNull()) {
        // Stopped first, so that the pending rendering does not run a second time after the direct
        // call.
        generationTimer_.stop();
        GenerateTextImgSlot();
    }
    if (oversize_) {
        // No picture of this text can be kept; the size warning says which side is too long.
        ui.labelWarn->setText(TooLargeToSave());
        refusedAsTooLarge_ = true;
        return;
    }
    // Without a change nothing is staged, and CommitPicture later has nothing to do. If saving
    // fails, the dialog stays open with the reason shown and record_ is not yet written.
    if (changed_) {
        if (!SavePicture())
            return;
        WriteBack();
    }
    accept();
}

bool HEditTextDialog::SavePicture()
{
    // QSaveFile writes to a temporary file and leaves the target alone until commit, so the old
    // picture survives a failed write or a dialog that is dropped.
    auto staged = std::make_unique<QSaveFile>(record_.data.file);
    // Also serves as the result: each step that fails fills it, and empty means the picture was
    // written.
    QString reason;
    if (image_.isNull()) {
        reason = tr("There is no picture of the text.");
    } else if (!staged->open(QIODevice::WriteOnly)) {
        reason = staged->errorString();
    } else {
        QImageWriter writer(staged.get(), "png");
        // PNG is lossless, so this affects compression and file size but not the pixels.
        writer.setQuality(20);
        if (!writer.write(image_.toImage()))
            reason = writer.errorString();
    }
    if (reason.isEmpty()) {
        // Kept open and uncommitted for CommitPicture. A file staged earlier is destroyed here,
        // which discards its data.
        stagedPicture_ = std::move(staged);
        return true;
    }
    ui.labelWarn->setText(tr("The text picture could not be saved: ") + reason);
    LogWarning("Text picture not saved to " + record_.data.file.toStdString() + ": " + reason.toStdString());
    return false;
}

// Returns true when nothing is staged, as after an OK without changes, so callers need not tell
// the two cases apart.
bool HEditTextDialog::CommitPicture()
{
    if (!stagedPicture_)
        return true;
    const bool committed = stagedPicture_->commit();
    if (!committed)
        LogWarning("Text picture not put in place at " + record_.data.file.toStdString() + ": " +
                   stagedPicture_->errorString().toStdString());
    // Let go whether or not the commit worked, and only after its error text has been logged; each
    // staged file gets one attempt.
    stagedPicture_.reset();
    return committed;
}

// Runs after SavePicture has succeeded, so the width and height recorded here belong to the
// picture that was staged.
void HEditTextDialog::WriteBack()
{
    Lumo::HTextResourceFileDetailData &data = record_.data;
    // The flag makes SetResourceFile show the sample text the next time this record is opened.
    data.isEmptyText = ui.textEdit->toPlainText().isEmpty();
    data.selectBgColor = ui.toolButtonBGColor->property("BGColor").value<QColor>();
    record_.name = ui.nameLineEdit->text();
    data.html = ui.textEdit->document()->toHtml(QByteArray());
    const int effect = ui.comboBoxMoveEffect->currentIndex();
    data.effectInt = effect;
    // A speed or hold time the lists cannot show stays as the record has it.
    if (ui.comboBoxSpeed->currentIndex() >= 0)
        data.moveSpeed = ui.comboBoxSpeed->currentIndex() + 1;
    data.moveSpeedMultiple = static_cast<float>(ui.doubleSpinBoxSpeedX->value());
    if (ui.comboBoxHoldTime->currentIndex() >= 0)
        data.holdTime = ui.comboBoxHoldTime->currentIndex();
    data.fontSize = fontSize_;
    data.resolutionWidth = image_.width();
    data.resolutionHeight = image_.height();
    // Row 2 stores "MoveRight". The bounds keep an empty selection, -1, from indexing the array.
    if (effect >= 0 && effect <= 4)
        data.effects = EffectNames[effect];
}

void HEditTextDialog::on_pushButtonCancel_clicked()
{
    // Gives a result of its own, apart from QDialog's 0 and 1. WriteBack is not called, so the
    // edits in the widgets are dropped.
    done(-1);
}

void HEditTextDialog::closeEvent(QCloseEvent *event)
{
    // Closing the window ends with the same result as Cancel.
    done(-1);
    event->accept();
}
