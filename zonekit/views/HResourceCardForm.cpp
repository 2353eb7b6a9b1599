/*
 * Builds the widget tree of a card in one pass: an outer layout holding a thumbnail row above a
 * row with the name and two buttons. The kind selects styles, margins and icon paths along the
 * way. SetupUi must run before RetranslateUi, which needs both buttons and the stored translation
 * context.
 */
#include "HResourceCardForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const ButtonStyle = "QToolButton{border:none;}\nQToolButton:hover{border:1px solid #a0a0a0;}";

// Sets the object name and returns the same pointer with its own type, so creating and naming fit
// in one expression.
template <class T>
T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QToolButton *Button(QWidget *card, const char *name, const QString &icon)
{
    auto *button = Named(new QToolButton(card), name);
    button->setStyleSheet(QLatin1String(ButtonStyle));
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

void HResourceCardForm::SetupUi(QWidget *card, const QMetaObject &cardClass, Kind kind)
{
    const bool picture = kind == Kind::Picture;
    const bool website = kind == Kind::Website;
    // Only the pointer is kept, so the class's meta-object must outlive the form; a
    // staticMetaObject does.
    context_ = cardClass.className();
    // A name given to the card beforehand is kept.
    if (card->objectName().isEmpty())
        card->setObjectName(QLatin1String(context_));
    card->resize(400, 300);
    card->setStyleSheet(QStringLiteral("border:none;"));
    verticalLayout = Named(new QVBoxLayout(card), "verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; addLayout at the end hands the inner layouts to the outer one, and
    // through it their widgets stay laid out on the card.
    verticalLayout_2 = Named(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setSpacing(0);

    horizontalLayout_3 = Named(new QHBoxLayout, "horizontalLayout_3");
    if (picture) {
        const int top = card->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
        // The sides and bottom are flush; only the top keeps the style's usual layout margin.
        horizontalLayout_3->setContentsMargins(0, top, 0, 0);
    }
    labelwidget = Named(new QWidget(card), "labelwidget");
    labelwidget->setStyleSheet(picture || website
                                   ? QStringLiteral("background-color: rgb(194, 240, 240);\nborder:none;")
                                   : QStringLiteral("background-color: rgb(194, 240, 240);"));
    horizontalLayout_3->addWidget(labelwidget);
    label = Named(new QLabel(labelwidget), "label"); // outside any layout: placed by the card
    if (picture) {
        label->setGeometry(9, 9, 16, 35);
        label->setFont(QFont(QStringLiteral("微软雅黑"), 20));
        label->setStyleSheet(QStringLiteral("background-color:#c2f0f0;\ncolor: rgb(170, 0, 255);"));
        label->setAlignment(Qt::AlignCenter);
    } else {
        // A starting place only: with no layout around it, the label stays here until the card
        // moves or resizes it.
        label->setGeometry(165, 110, 71, 46);
        if (website)
            label->setStyleSheet(QStringLiteral("border:none;"));
    }

    horizontalLayout_2 = Named(new QHBoxLayout, "horizontalLayout_2");
    if (picture) {
        horizontalLayout_2->setContentsMargins(4, 0, 4, 0);
    } else {
        horizontalLayout_2->setSpacing(6);
        horizontalLayout_2->setContentsMargins(2, 0, 2, 0);
    }
    labelName = Named(new QLabel(card), "labelName");
    labelName->setStyleSheet(QStringLiteral("border:none;"));
    // Only the height is limited, to 22 pixels; the width stays at Qt's maximum. A picture card's
    // label gets no limit here.
    if (!picture)
        labelName->setMaximumSize(16777215, 22);
    horizontalLayout_2->addWidget(labelName);
    // The expanding spacer takes the spare width, which keeps the two buttons at the right edge
    // however short the name is.
    horizontalLayout_2->addItem(picture ? new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum)
                                        : new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolButtonEdit = Button(card, "toolButtonEdit",
                            website ? QStringLiteral(":/images/edit.png") : QStringLiteral("images/edit.png"));
    toolButtonDelete = Button(card, "toolButtonDelete",
                              picture || website ? QStringLiteral(":/images/u135.png")
                                                 : QStringLiteral("images/u135.png"));
    horizontalLayout_2->addWidget(toolButtonEdit);
    horizontalLayout_2->addWidget(toolButtonDelete);

    // Stretch 5 to 1 with no spacing: a card 300 pixels high gives about 250 to the thumbnail row
    // and 50 to the name row, as far as the widgets' own size limits allow.
    verticalLayout_2->addLayout(horizontalLayout_3, 5);
    verticalLayout_2->addLayout(horizontalLayout_2, 1);
    verticalLayout->addLayout(verticalLayout_2);
    RetranslateUi();
}

void HResourceCardForm::RetranslateUi()
{
    toolButtonEdit->setToolTip(QCoreApplication::translate(context_, "Edit"));
    toolButtonDelete->setToolTip(QCoreApplication::translate(context_, "Delete"));
}
