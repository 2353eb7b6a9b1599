#pragma once

#include "ZonekitGlobal.h"

class QHBoxLayout;
struct QMetaObject;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The widgets of a resource card, built on the card with the object names every
// kind's card shares: a thumbnail area on top, the name with Edit and Delete
// below. The picture cards (images, documents), the text card and the website
// card differ in a few styles, margins, icons and the placeholder label's place.
class ZONEKIT_EXPORT HResourceCardForm
{
public:
    enum class Kind { Picture, Text, Website };

    // cardClass: the card's own class, its object name and translation context.
    void SetupUi(QWidget *card, const QMetaObject &cardClass, Kind kind);
    // The tooltips, in the context of the card's own class.
    void RetranslateUi();

    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *labelwidget = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelName = nullptr;
    QToolButton *toolButtonEdit = nullptr;
    QToolButton *toolButtonDelete = nullptr;

private:
    const char *context_ = nullptr;
};
