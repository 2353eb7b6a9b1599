/*
 * Drives the text dialog as a user would and waits for its delayed work. ReadyToType chains the
 * steps: load the record, show the dialog, focus the editor, then run events until both dialog
 * timers are idle. Key and Type need a shown dialog, as they send to its native window.
 */
#include "TextDialogFixture.h"

#include "HCustomerTextEdit.h"
#include "HFontSubstitution.h"
#include "TestPatience.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

TextDialogTest::TextDialogTest()
{
    Lumo::HFontSubstitution::Install();
    record.name = "Text";
    record.data.file = dir.filePath("text.png");
}

void TextDialogTest::Load(HEditTextDialog &dialog)
{
    dialog.SetResourceFile(&record, false);
}

// Reads the size back from the tip's wording, accepting exponents such as 1.2e+06. Without a match
// the size is invalid, -1 x -1.
QSizeF TextDialogTest::TipsSize(const HEditTextDialog &dialog)
{
    const QRegularExpression numbers("width is ([0-9.e+]+) Pixel, height is ([0-9.e+]+) Pixel");
    const QRegularExpressionMatch match = numbers.match(Child<QLabel>(dialog, "labelTips")->text());
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

bool TextDialogTest::RowHasInk(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 0)
            return true;
    return false;
}

void TextDialogTest::ClickOk(HEditTextDialog &dialog)
{
    Child<QPushButton>(dialog, "pushButtonOk")->click();
}

void TextDialogTest::Key(const HEditTextDialog &dialog, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const QWidget *popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup->windowHandle() : dialog.windowHandle(), key, modifiers);
}

// Latin-1 text only: any other character becomes 0. Unlike Key, it ignores an open popup.
void TextDialogTest::Type(const HEditTextDialog &dialog, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(dialog.windowHandle(), c.toLatin1());
}

bool TextDialogTest::Focus(HEditTextDialog &dialog, QWidget *widget)
{
    dialog.show();
    dialog.activateWindow();
    widget->setFocus();
    // Focus arrives with the window's activation, which needs events to run.
    return WaitFor([widget] { return widget->hasFocus(); });
}

HCustomerTextEdit *TextDialogTest::ReadyToType(HEditTextDialog &dialog)
{
    Load(dialog);
    auto *edit = Child<HCustomerTextEdit>(dialog, "textEdit");
    return Focus(dialog, edit) && Settled(dialog) ? edit : nullptr;
}

bool TextDialogTest::Settled(const HEditTextDialog &dialog)
{
    return WaitFor([&] { return !dialog.InitialSyncTimer().isActive() && !dialog.GenerationTimer().isActive(); });
}

bool TextDialogTest::WaitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before any event runs, so one that already holds returns at once.
    while (!condition()) {
        if (clock.elapsed() > TestPatience::EffectMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}
