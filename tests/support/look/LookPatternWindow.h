#pragma once

#include <QWidget>

// A frameless window of colour bars over a grey ramp with a caption, for the
// look programs that show the screen captured.
class LookPatternWindow : public QWidget
{
public:
    explicit LookPatternWindow(const QString &caption);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString caption_;
};
