#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A thumbnail with a delete button in its bottom-right corner that shows only
// while the pointer is over it.
class HImageButton : public QWidget
{
    Q_OBJECT
public:
    explicit HImageButton(QWidget *parent = nullptr);

    // Shows the pixmap and takes its size.
    void SetPixmap(const QPixmap &pixmap);
    QPixmap Pixmap() const;

signals:
    void deleteClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *thumbnail_;
    QPushButton *deleteButton_;
};
