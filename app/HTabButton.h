/*
 * Holds the state of a painted page button and offers it as Qt properties with change signals. The
 * look follows from selected_ and hovered_ together with the colours, icons and underline
 * settings, while pressed_ only tracks a click in progress. Selection can change through the
 * mouse, toggle, setChecked or setSelected, and these differ in whether they emit clicked and
 * whether they heed checkable.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

class QLabel;

// A custom-painted page button: icon, text and an underline in the selected or
// normal colour. Keeping one button of a row selected is the owner's job.
class HTabButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor normalColor READ normalColor WRITE setNormalColor NOTIFY normalColorChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(int underlineHeight READ underlineHeight WRITE setUnderlineHeight NOTIFY underlineHeightChanged)
    Q_PROPERTY(int iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(bool showUnderlineOnHover READ showUnderlineOnHover WRITE setShowUnderlineOnHover NOTIFY showUnderlineOnHoverChanged)
    Q_PROPERTY(bool showUnderlineOnNormal READ showUnderlineOnNormal WRITE setShowUnderlineOnNormal NOTIFY showUnderlineOnNormalChanged)
    Q_PROPERTY(bool checkable READ checkable WRITE setCheckable NOTIFY checkableChanged)

public:
    explicit HTabButton(QWidget *parent = nullptr);
    HTabButton(const QString &text, QWidget *parent = nullptr);

    QString text() const { return text_; }
    QColor color() const { return color_; }
    QColor normalColor() const { return normalColor_; }
    bool selected() const { return selected_; }
    int underlineHeight() const { return underlineHeight_; }
    int iconSize() const { return iconSize_; }
    int spacing() const { return spacing_; }
    bool showUnderlineOnHover() const { return showUnderlineOnHover_; }
    bool showUnderlineOnNormal() const { return showUnderlineOnNormal_; }
    bool checkable() const { return checkable_; }

    void setText(const QString &text);
    void setColor(const QColor &color);
    void setNormalColor(const QColor &color);
    // Works on a button that is not checkable too, and does not emit clicked.
    void setSelected(bool selected);
    // Values of 0 or less are ignored.
    void setUnderlineHeight(int height);
    // Values of 0 or less are ignored.
    void setIconSize(int size);
    // Negative values are ignored.
    void setSpacing(int spacing);
    void setShowUnderlineOnHover(bool show);
    void setShowUnderlineOnNormal(bool show);
    // When off, a mouse click still emits clicked but selects nothing, and toggle and setChecked
    // have no effect. The present selection stays.
    void setCheckable(bool checkable);

    // A null selected icon lets the normal one serve for both states.
    void setIcons(const QIcon &normal, const QIcon &selected);
    void setIcon(const QIcon &normal);
    void setSelectedIcon(const QIcon &selected);
    // Pixmaps take over from the icons, which are reset.
    void setPixmaps(const QPixmap &normal, const QPixmap &active);
    // A file that cannot be loaded gives a null pixmap, and then the pair is not used.
    void setPixmaps(const QString &normalFile, const QString &activeFile);
    // Leaves the selected colour and the selected icon alone.
    void setNormalStyle(const QColor &normalColor, const QIcon &normal, bool showUnderlineOnNormal);

    // Geometry in widget coordinates, from the widget's own font.
    QRect textRect() const;
    // Ends shortly after the text, not at the widget's right edge.
    QRect underlineRect() const;

    QSize sizeHint() const override;
    // Does not depend on the text: with the default underline of 2 it is 60 by 32.
    QSize minimumSizeHint() const override;

public slots:
    void toggle();
    void setChecked(bool checked);

signals:
    // Also sent by toggle and setChecked(true), so it does not prove a mouse click.
    void clicked();
    void textChanged(QString text);
    void colorChanged(QColor color);
    void normalColorChanged(QColor color);
    // Arrives before clicked when one action causes both.
    void selectedChanged(bool selected);
    void underlineHeightChanged(int height);
    void iconSizeChanged(int size);
    void spacingChanged(int spacing);
    void showUnderlineOnHoverChanged(bool show);
    void showUnderlineOnNormalChanged(bool show);
    void checkableChanged(bool checkable);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool underlineShown() const;
    QPixmap currentIconPixmap() const;
    void refreshIcon();
    void placeIconLabel();

    // A child of this widget, deleted with it by Qt.
    QLabel *iconLabel_;
    QString text_;
    QColor color_ = Qt::blue;
    QColor normalColor_ = Qt::gray;
    QIcon normalIcon_;
    // Shown while selected or hovered, if not null.
    QIcon selectedIcon_;
    // This and activePixmap_ count only as a pair.
    QPixmap normalPixmap_;
    QPixmap activePixmap_;
    bool selected_ = false;
    bool hovered_ = false;
    // True between a left press and its release, or until the pointer leaves.
    bool pressed_ = false;
    // Stays above 0, as the setter rejects other values.
    int underlineHeight_ = 2;
    int spacing_ = 2;
    int iconSize_ = 16;
    // This and the next flag matter only while unselected; a selected button shows its underline
    // regardless.
    bool showUnderlineOnHover_ = true;
    bool showUnderlineOnNormal_ = false;
    bool checkable_ = true;
};
