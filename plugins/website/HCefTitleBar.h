#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

// A rounded title bar with an icon, a title and a close button; dragging it
// moves its parent.
class HCefTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit HCefTitleBar(QWidget *parent = nullptr);

    void SetBackgroundColor(const QColor &color, bool transparent = false);
    void SetTitleIcon(const QString &path, const QSize &size);
    void SetTitleIcon(const QPixmap &picture, const QSize &size);
    // The title " Add Website" at that point size.
    void SetTitleContent(int pointSize);
    void SetRightMargin(int margin) { m_rightMargin = margin; }

signals:
    void ButtonCloseClickedSignal();

public slots:
    void onButtonCloseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_red = 153;
    int m_green = 153;
    int m_blue = 153;
    int m_rightMargin = 0;
    bool m_transparent = false;
    bool m_pressed = false;
    QPoint m_lastPosition;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
};
