#pragma once

#include <QLineEdit>

// A line edit for a pair of numbers separated by a comma ("x,y" or "width,height").
// The Up key adds one to the number under the cursor, and a selection snaps to the
// whole number it starts in.
class HLocationSizeLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit HLocationSizeLineEdit(QWidget *parent);

    // Start and length of the comma-separated number that holds `position`.
    static QPair<int, int> NumberSpan(const QString &text, int position);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void IncrementNumberAtCursor();
    void SnapSelection();

    bool snapping_ = false;
};
