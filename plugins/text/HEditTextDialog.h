#pragma once

#include "HBaseDialog.h"
#include "HEditTextDialogForm.h"
#include "resources/HTextResourceFile.h"

#include <QPixmap>
#include <QStringList>
#include <QTextCharFormat>
#include <QTimer>

#include <functional>
#include <memory>

class QSaveFile;
class QTextCursor;
class QTextEdit;
class QToolButton;

// The "Text Setting" dialog of the text kind: the operator writes and styles a text,
// names the resource and picks its move effect. The text is rendered into one
// picture, previewed with the effect, and written as a PNG for the record's `file`
// on OK. The dialog works on a copy of the record, which its caller takes after OK.
class HEditTextDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditTextDialog(QWidget *parent = nullptr);
    ~HEditTextDialog() override;

    void SetResourceFile(const Lumo::HTextResourceFile *record, bool edit);
    Lumo::HTextResourceFile *GetResourceFile();
    // OK writes the picture beside the record's `file`; this puts it in place,
    // once the caller has kept the record. Without it the old picture stays.
    // True when there was nothing to put or it is in place.
    bool CommitPicture();

    // The picture of the editor's text as the text area plays it.
    QPixmap RenderTextImage();
    // Moves the text between the blank rows above and below it; only a transparent
    // or opaque black `fill` makes rows blank, other backgrounds keep their layout.
    static QPixmap AlignImageVertically(const QImage &image, Qt::Alignment flag, const QColor &fill);
    static int CountTopBlankRows(const QImage &image, const QColor &fill);
    static int CountBottomBlankRows(const QImage &image, const QColor &fill);
    static QPixmap CreateOversizeImage(int width, int height);
    static QPixmap CreateLargeTextImage();
    static constexpr int MaxPictureSide = 16384;
    // The last rendering's text size, truncated.
    QSize RenderedSize() const { return renderedSize_; }
    // Every edit restarts it; its timeout renders the next picture. Tests may
    // put it off to see the next edit start it anew.
    const QTimer &GenerationTimer() const { return generationTimer_; }
    QTimer &GenerationTimer() { return generationTimer_; }
    // Runs once, shortly after construction; its timeout takes the text's format into the tools.
    const QTimer &InitialSyncTimer() const { return initialSyncTimer_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Steps the size list from the size it shows (SizeListStep).
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // The lists act on the operator's choice (a click, a key or the wheel) whatever
    // holds the keyboard focus: without a window manager no window may be active
    // after a colour dialog. The dialog's own setting of a list changes nothing.
    void on_fontComboBox_textActivated(const QString &family);
    void on_comboBoxFontSize_currentTextChanged(const QString &text);
    void on_textEdit_textChanged();
    void on_textEdit_currentCharFormatChanged(const QTextCharFormat &format);
    void on_toolButtonSelectColor_clicked();
    void on_toolButtonBold_clicked();
    void on_toolButtonItalics_clicked();
    void on_toolButtonUnderline_clicked(bool checked);
    void on_toolButtonClearBG_clicked();
    void on_toolButtonBGColor_clicked();
    void on_toolButtonAntialias_clicked(bool checked);
    void on_comboBoxMoveEffect_activated(int index);
    void on_toolButtonLeftAlign_clicked();
    void on_toolButtonCenterAlign_clicked();
    void on_toolButtonRightAlign_clicked();
    void on_toolButtonTopAlign_clicked();
    void on_toolButtonMiddleAlign_clicked();
    void on_toolButtonBottonAlign_clicked();
    void on_comboBoxSpeed_activated(int index);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void SetHAlignBottonsStyleSheet();
    void SetVAlignBottonsStyleSheet();
    void ShowHideEffectTool(int effect);
    void GenerateTextImgSlot();
    void on_comboBoxHoldTime_activated(int index);
    void on_doubleSpinBoxSpeedX_valueChanged(double value);
    void on_nameLineEdit_textChanged(const QString &name);

private:
    void SetupEditors();
    void LoadEditorText();
    void ShowDefaultText();
    void InitialSync();
    // The family the character is drawn in.
    QString FamilyOf(const QTextCharFormat &format) const;
    void ShowSizeTips(const QString &width, const QString &height);
    // Selects the size list's entry that reads `text`, so that the list steps
    // from it and opens on it; false when the list has none.
    bool SelectListedSize(const QString &text);
    // Selects the entry next to the size the list shows, listed or typed: `step`
    // -1 goes to the next smaller entry, 1 to the next larger; false when the
    // list shows no number.
    bool StepFontSizeList(int step);
    bool SavePicture();
    void WriteBack();
    void UnifyCharacterFormats(QTextDocument *document) const;
    static void PadItalicLineEnds(QTextDocument *document);
    // Bold characters whose face has no bold weight get an outline stroke instead.
    static void StrokeMissingBold(QTextDocument *document);
    void ApplyAlignment(QTextEdit *editor, bool wholeText) const;
    using CharacterChange = std::function<void(QTextCharFormat &)>;
    // Changes each selected character, or else the format at the cursor, which new
    // text then takes; a change of the selection renders after `delayMs`.
    void FormatCharacters(const CharacterChange &change, int delayMs);
    static void FormatSelectedCharacters(const QTextCursor &selection, const CharacterChange &change);
    // The colour the operator picks, starting from `initial`; invalid when cancelled.
    QColor PickColor(const QColor &initial);
    void SetHAlign(int value);
    void SetVAlign(int value);
    QPixmap PaintDocument(QTextDocument *document, QSize size) const;
    void ShowExceedWarning(bool wide, bool tall);
    QString TooLargeToSave() const;
    void Preview(const QPixmap &picture);

    HEditTextDialogForm ui;
    Lumo::HTextResourceFile record_;
    int edit_ = 0;
    QTextCharFormat rememberedFormat_;
    QTextEdit *renderEditor_;
    QString antialiasOnStyle_ = QStringLiteral("background: #1B8AEC;border:0px solid #1B8AEC;");
    QString antialiasOffStyle_ = QStringLiteral("background: #191A1C;border:0px solid #191A1C;");
    int fontSize_ = 40;
    QPixmap image_;
    // The picture OK wrote, until CommitPicture or the dialog's end.
    std::unique_ptr<QSaveFile> stagedPicture_;
    QTimer generationTimer_;
    QTimer initialSyncTimer_;
    QStringList illegalCharacters_;
    bool changed_ = false;
    // While the dialog puts a record into its controls, their change signals are no edits.
    bool filling_ = false;
    QSize renderedSize_;
    // Above the limit no picture is kept, and OK is refused.
    bool oversize_ = false;
    // The warning under the name says that OK was refused for the size.
    bool refusedAsTooLarge_ = false;
};
