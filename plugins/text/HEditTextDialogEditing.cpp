// The editing handlers of the text dialog: what each control does to the editor's
// rich text or to the record copy, and when the next picture is rendered. Each
// acts on the operator's act whatever holds the keyboard focus, and never while
// the dialog fills its controls from the record.
#include "HEditTextDialog.h"

#include "CustomFontComboBox.h"
#include "HCustomerTextEdit.h"
#include "HTextEffectWidget.h"
#include "widgets/HColorPick.h"
#include "widgets/ImageUnderlineButton.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Delays from an edit to the next picture: a burst of edits renders once.
const int FamilyDelayMs = 300;
const int SizeDelayMs = 400;
const int TypingDelayMs = 500;
const int TextColorDelayMs = 200;
const int AtOnceMs = 0;
const int LargestFontSize = 1999;

// The family with the character's size, weight and slant; everything else default.
QFont FamilyFont(const QString &family, const QTextCharFormat &format, const QFont &editorFont)
{
    QFont font(family);
    font.setPointSizeF(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                      : editorFont.pointSizeF());
    font.setWeight(format.fontWeight());
    font.setItalic(format.fontItalic());
    return font;
}

// What an event does to the size list: -1 steps to a smaller size (Up, Page
// Up, the wheel turned up), 1 to a larger one, 0 nothing. Alt with an arrow
// opens the list, and Ctrl with one is the line's own.
int SizeListStep(const QEvent &event)
{
    if (event.type() == QEvent::Wheel) {
        const int delta = static_cast<const QWheelEvent &>(event).angleDelta().y();
        return delta > 0 ? -1 : delta < 0 ? 1 : 0;
    }
    if (event.type() != QEvent::KeyPress)
        return 0;
    const auto &press = static_cast<const QKeyEvent &>(event);
    if (press.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return 0;
    switch (press.key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return 1;
    default:
        return 0;
    }
}

} // namespace

bool HEditTextDialog::SelectListedSize(const QString &text)
{
    const int entry = ui.comboBoxFontSize->findText(text, Qt::MatchExactly);
    if (entry >= 0)
        ui.comboBoxFontSize->setCurrentIndex(entry);
    return entry >= 0;
}

bool HEditTextDialog::StepFontSizeList(int step)
{
    QComboBox *list = ui.comboBoxFontSize;
    bool number = false;
    const int shown = list->currentText().toInt(&number, 10);
    if (!number)
        return false;
    // The entries ascend.
    int next = -1;
    for (int entry = 0; entry < list->count() && (step < 0 || next < 0); ++entry) {
        const int size = list->itemText(entry).toInt();
        if (step < 0 ? size < shown : size > shown)
            next = entry;
    }
    if (next >= 0)
        list->setCurrentIndex(next);
    return true;
}

bool HEditTextDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.comboBoxFontSize) {
        const int step = SizeListStep(*event);
        if (step != 0 && StepFontSizeList(step))
            return true;
    }
    return HBaseDialog::eventFilter(watched, event);
}

void HEditTextDialog::FormatSelectedCharacters(const QTextCursor &selection, const CharacterChange &change)
{
    // The characters of one fragment share a format, so a fragment changes in
    // one step; a paragraph separator in the selection changes too, since an
    // empty line is as high as its separator's font. One edit block lays the
    // text out once.
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextDocument *document = selection.document();
    struct Run { int from; int to; QTextCharFormat format; };
    QVector<Run> runs;
    const auto take = [&](int from, int to, QTextCharFormat format) {
        from = std::max(from, start);
        to = std::min(to, end);
        if (from >= to)
            return;
        change(format);
        runs.append({from, to, format});
    };
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            take(it.fragment().position(), it.fragment().position() + it.fragment().length(),
                 it.fragment().charFormat());
        const int separator = block.position() + block.length() - 1;
        QTextCursor probe(document);
        probe.setPosition(separator);
        probe.setPosition(std::min(separator + 1, document->characterCount() - 1), QTextCursor::KeepAnchor);
        if (probe.hasSelection())
            take(separator, separator + 1, probe.charFormat());
    }
    QTextCursor cursor(selection);
    cursor.beginEditBlock();
    for (const Run &run : qAsConst(runs)) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}

void HEditTextDialog::FormatCharacters(const CharacterChange &change, int delayMs)
{
    const QTextCursor cursor = ui.textEdit->textCursor();
    if (cursor.hasSelection()) {
        FormatSelectedCharacters(cursor, change);
        generationTimer_.start(delayMs);
        return;
    }
    QTextCharFormat format = ui.textEdit->currentCharFormat();
    change(format);
    ui.textEdit->setCurrentCharFormat(format);
}

QColor HEditTextDialog::PickColor(const QColor &initial)
{
    return HColorPick::Pick(initial, this, tr("Color Editor"));
}

// The focus stays in the list, so that the arrow keys step on through it.
void HEditTextDialog::on_fontComboBox_textActivated(const QString &family)
{
    const QFont editorFont = ui.textEdit->document()->defaultFont();
    const QTextCursor cursor = ui.textEdit->textCursor();
    if (cursor.hasSelection()) {
        FormatSelectedCharacters(cursor, [&](QTextCharFormat &format) {
            const bool underline = format.fontUnderline();
            format.setFont(FamilyFont(family, format, editorFont));
            format.setFontUnderline(underline);
        });
    } else {
        ui.textEdit->setFontFamily(family);
        QTextCharFormat format = ui.textEdit->currentCharFormat();
        format.setFont(FamilyFont(family, format, editorFont));
        format.setFontUnderline(false);
        rememberedFormat_ = format;
        ui.textEdit->setCurrentCharFormat(format);
    }
    generationTimer_.start(FamilyDelayMs);
}

// The size applies to the whole picture; the editor's own sizes stay.
void HEditTextDialog::on_comboBoxFontSize_currentTextChanged(const QString &text)
{
    if (filling_)
        return;
    bool number = false;
    const int size = text.toInt(&number, 10);
    if (!number || size < 1)
        return;
    SelectListedSize(text);
    if (size > LargestFontSize) {
        ui.comboBoxFontSize->setCurrentText(QString::number(LargestFontSize)); // comes back through this slot
        return;
    }
    fontSize_ = size;
    generationTimer_.start(SizeDelayMs);
}

// Typing coalesces into one rendering half a second after the last key.
void HEditTextDialog::on_textEdit_textChanged()
{
    if (!filling_)
        generationTimer_.start(TypingDelayMs);
}

void HEditTextDialog::on_textEdit_currentCharFormatChanged(const QTextCharFormat &format)
{
    // An emptied editor continues in the last style seen.
    if (ui.textEdit->toPlainText().isEmpty()) {
        ui.textEdit->setCurrentCharFormat(rememberedFormat_);
        return;
    }
    if (filling_)
        return;
    QFont drawn = format.font();
    drawn.setFamily(FamilyOf(format));
    ui.fontComboBox->SetCurrentFont(drawn);
    const QColor color = format.foreground().color();
    ui.toolButtonSelectColor->SetColor(color);
    ui.toolButtonSelectColor->setProperty("SelectColor", color);
    ui.toolButtonBold->setChecked(format.fontWeight() == QFont::Bold);
    ui.toolButtonItalics->setChecked(format.fontItalic());
    ui.toolButtonUnderline->setChecked(format.fontUnderline());
    rememberedFormat_ = format;
}

void HEditTextDialog::on_toolButtonSelectColor_clicked()
{
    const QColor color = PickColor(ui.toolButtonSelectColor->property("SelectColor").value<QColor>());
    if (color.isValid()) {
        ui.toolButtonSelectColor->SetColor(color);
        FormatCharacters(
            [&](QTextCharFormat &format) {
                format.setForeground(color);
                format.setUnderlineColor(color);
            },
            TextColorDelayMs);
    }
    ui.textEdit->setFocus();
}

void HEditTextDialog::on_toolButtonBold_clicked()
{
    const bool bold = ui.toolButtonBold->isChecked();
    FormatCharacters([bold](QTextCharFormat &format) { format.setFontWeight(bold ? QFont::Bold : QFont::Normal); },
                     AtOnceMs);
    ui.textEdit->setFocus();
}

void HEditTextDialog::on_toolButtonItalics_clicked()
{
    const bool italic = ui.toolButtonItalics->isChecked();
    FormatCharacters([italic](QTextCharFormat &format) { format.setFontItalic(italic); }, AtOnceMs);
    ui.textEdit->setFocus();
}

void HEditTextDialog::on_toolButtonUnderline_clicked(bool checked)
{
    const bool selection = ui.textEdit->textCursor().hasSelection();
    FormatCharacters(
        [=](QTextCharFormat &format) {
            format.setFontUnderline(checked);
            if (selection)
                format.setUnderlineColor(format.foreground().color());
        },
        AtOnceMs);
    ui.textEdit->setFocus();
}

void HEditTextDialog::on_toolButtonClearBG_clicked()
{
    const QBrush clear(Qt::transparent, Qt::SolidPattern);
    const QColor none(0, 0, 0, 0);
    QTextCursor cursor = ui.textEdit->textCursor();
    const int position = cursor.position();
    cursor.select(QTextCursor::Document);
    if (!ui.textEdit->document()->isEmpty()) {
        FormatSelectedCharacters(cursor, [&](QTextCharFormat &format) { format.setBackground(clear); });
        record_.data.selectBgColor = none;
        generationTimer_.start(AtOnceMs);
        cursor.setPosition(position);
        ui.textEdit->setTextCursor(cursor);
    } else {
        QTextCharFormat format = ui.textEdit->currentCharFormat();
        format.setBackground(clear);
        ui.textEdit->setCurrentCharFormat(format);
    }
    // The bar shows no colour at all for a cleared background.
    ui.toolButtonBGColor->SetColor(QColor());
    ui.toolButtonBGColor->setProperty("BGColor", none);
    ui.textEdit->setFocus();
}

void HEditTextDialog::on_toolButtonBGColor_clicked()
{
    const QColor color = PickColor(ui.toolButtonBGColor->property("BGColor").value<QColor>());
    if (color.isValid()) {
        QTextCursor cursor(ui.textEdit->document());
        cursor.select(QTextCursor::Document);
        ui.textEdit->selectAll();
        if (!ui.textEdit->document()->isEmpty()) {
            const QBrush brush(color, Qt::SolidPattern);
            FormatSelectedCharacters(cursor, [&](QTextCharFormat &format) { format.setBackground(brush); });
            record_.data.selectBgColor = color;
            generationTimer_.start(AtOnceMs);
        }
        ui.toolButtonBGColor->SetColor(record_.data.selectBgColor);
        ui.toolButtonBGColor->setProperty("BGColor", color);
    }
    ui.textEdit->setFocus();
}

// The button is hidden: in practice the record's value applies.
void HEditTextDialog::on_toolButtonAntialias_clicked(bool checked)
{
    record_.data.antialias = checked;
    generationTimer_.start(AtOnceMs);
    ui.toolButtonAntialias->setChecked(checked);
    ui.textEdit->setFocus();
}

// Alignment renders through the editor's own text-changed signal.
void HEditTextDialog::SetHAlign(int value)
{
    if (record_.data.hAlign != value) {
        record_.data.hAlign = value;
        ApplyAlignment(ui.textEdit, true);
    }
    // A click on the button already set would leave it unchecked.
    SetHAlignBottonsStyleSheet();
}

void HEditTextDialog::SetVAlign(int value)
{
    if (record_.data.vAlign != value) {
        record_.data.vAlign = value;
        ApplyAlignment(ui.textEdit, true);
    }
    SetVAlignBottonsStyleSheet();
}

void HEditTextDialog::on_toolButtonLeftAlign_clicked()
{
    SetHAlign(0);
}

void HEditTextDialog::on_toolButtonCenterAlign_clicked()
{
    SetHAlign(1);
}

void HEditTextDialog::on_toolButtonRightAlign_clicked()
{
    SetHAlign(2);
}

void HEditTextDialog::on_toolButtonTopAlign_clicked()
{
    SetVAlign(0);
}

void HEditTextDialog::on_toolButtonMiddleAlign_clicked()
{
    SetVAlign(1);
}

void HEditTextDialog::on_toolButtonBottonAlign_clicked()
{
    SetVAlign(2);
}

void HEditTextDialog::on_comboBoxMoveEffect_activated(int index)
{
    ShowHideEffectTool(index);
    ui.labelShowArea_->SetEffect(index);
    record_.data.effectInt = index;
}

void HEditTextDialog::on_comboBoxSpeed_activated(int index)
{
    record_.data.moveSpeed = index + 1;
    ui.labelShowArea_->SetSpeed(record_.data.moveSpeed, record_.data.moveSpeedMultiple);
}

void HEditTextDialog::on_doubleSpinBoxSpeedX_valueChanged(double value)
{
    if (filling_)
        return;
    record_.data.moveSpeedMultiple = static_cast<float>(value);
    ui.labelShowArea_->SetSpeed(record_.data.moveSpeed, record_.data.moveSpeedMultiple);
}

void HEditTextDialog::on_comboBoxHoldTime_activated(int index)
{
    record_.data.holdTime = index;
    ui.labelShowArea_->SetHold(index);
}
