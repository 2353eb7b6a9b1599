/*
 * Builds the card's widgets and nests their layouts: picture row, control strip and name row,
 * stacked in an inner column inside the card's own layout. SetupUi creates everything as children
 * of the card, so the form's pointers stay valid as long as the card does, and ends by setting the
 * tool tips. RetranslateUi can then run again at a language change. The picture row is left empty
 * here, and the name and duration labels get no text.
 */
#include "HVideoCardForm.h"

#include "widgets/CustomSlider.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves as the card's object name and as the translation context. Translations are looked up
// under this exact text, so changing it would leave the tool tips untranslated.
const char kContext[] = "HVideoItemWidgetQtAVPlugin";
const char kButtonStyle[] = "QToolButton{border:none;}\nQToolButton:hover{border:1px solid #a0a0a0;}";

// Returns the object with its own type, so creating, naming and storing it fit in one expression.
template<class T>
T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The icon paths are relative and resolve against the working directory; a missing image gives a
// button without a picture and no error.
QToolButton *Button(QWidget *card, const char *name, const char *icon)
{
    auto *button = Named(new QToolButton(card), name);
    button->setStyleSheet(QLatin1String(kButtonStyle));
    button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

// Without a matching translation the source text itself comes back, so a tool tip is not left
// empty.
QString Tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

void HVideoCardForm::SetupUi(QWidget *card)
{
    card->setObjectName(QLatin1String(kContext));
    card->resize(400, 300);
    card->setStyleSheet(QStringLiteral("border:none;"));
    verticalLayout = Named(new QVBoxLayout(card), "verticalLayout");
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = Named(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setSpacing(0);

    horizontalLayout_3 = Named(new QHBoxLayout, "horizontalLayout_3");
    // The current margins are read first because the setter takes all four sides: here the bottom
    // is kept, and in the strip below the top and bottom are.
    const QMargins picture = horizontalLayout_3->contentsMargins();
    horizontalLayout_3->setContentsMargins(2, 2, 2, picture.bottom());

    horizontalLayoutPlayControl = Named(new QHBoxLayout, "horizontalLayoutPlayControl");
    const QMargins strip = horizontalLayoutPlayControl->contentsMargins();
    horizontalLayoutPlayControl->setContentsMargins(4, strip.top(), 4, strip.bottom());
    startButton = Button(card, "startButton", "images/playing1.png");
    stopButton = Button(card, "stopButton", "images/u95.png");
    processSlider = Named(new CustomSlider(card), "processSlider");
    processSlider->setOrientation(Qt::Horizontal);
    volumeButton = Button(card, "volumeButton", "images/volume0.png");
    // A fixed policy holds these buttons at their size hint, whatever share the stretch factors
    // below would give them.
    for (QToolButton *button : {startButton, stopButton, volumeButton})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayoutPlayControl->addWidget(startButton, 1);
    horizontalLayoutPlayControl->addWidget(stopButton, 1);
    horizontalLayoutPlayControl->addWidget(processSlider, 5);
    horizontalLayoutPlayControl->addWidget(volumeButton, 1);

    horizontalLayout_2 = Named(new QHBoxLayout, "horizontalLayout_2");
    horizontalLayout_2->setContentsMargins(4, 0, 4, 0);
    labelName = Named(new QLabel(card), "labelName");
    labelName->setStyleSheet(QStringLiteral("border:none;"));
    labelDuration = Named(new QLabel(card), "labelDuration");
    labelDuration->setStyleSheet(QStringLiteral("border:none;"));
    toolButtonEdit = Button(card, "toolButtonEdit", "images/edit.png");
    toolButtonDelete = Button(card, "toolButtonDelete", "images/u135.png");
    horizontalLayout_2->addWidget(labelName);
    // The expanding spacer takes the spare width, which keeps the name at the left and the
    // duration and buttons at the right.
    horizontalLayout_2->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(labelDuration);
    horizontalLayout_2->addWidget(toolButtonEdit);
    horizontalLayout_2->addWidget(toolButtonDelete);

    // The picture row alone has a stretch factor, so extra card height goes to it and not to the
    // two rows below.
    verticalLayout_2->addLayout(horizontalLayout_3, 5);
    verticalLayout_2->addLayout(horizontalLayoutPlayControl);
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout->addLayout(verticalLayout_2);
    // Has to come last: it uses the buttons created above.
    RetranslateUi();
}

void HVideoCardForm::RetranslateUi()
{
    startButton->setToolTip(Tr("Play/Pause"));
    stopButton->setToolTip(Tr("Stop"));
    volumeButton->setToolTip(Tr("Volume"));
    toolButtonEdit->setToolTip(Tr("Edit"));
    toolButtonDelete->setToolTip(Tr("Delete"));
}
