#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The picture of a plan entry: the plan's thumbnail stretched over the whole
// area, and a play button in the middle while the mouse is over it.
class HPlanImageButton : public QWidget
{
    Q_OBJECT
public:
    explicit HPlanImageButton(QWidget *parent);

    void SetPixmap(const QPixmap &pixmap);
    QPixmap Pixmap() const;

signals:
    // The play button was clicked (the name is kept from its first use).
    void deleteClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *labelImage;
    QToolButton *playButton;
};
