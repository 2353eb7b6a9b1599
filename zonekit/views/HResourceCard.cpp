/*
 * Builds the shared form on the card and turns its buttons and context-menu requests into signals
 * and a menu. A derived card calls ConnectActions and ShowName itself; the constructor only builds
 * the form.
 */
#include "HResourceCard.h"

#include "HStringHelper.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

HResourceCard::HResourceCard(const QMetaObject &cardClass, HResourceCardForm::Kind kind, QWidget *parent)
    : IHResourceView(parent)
{
    // The class comes in as an argument because metaObject() would still name this base class
    // during its constructor.
    ui.SetupUi(this, cardClass, kind);
}

void HResourceCard::UpdateUILang()
{
    IHResourceView::UpdateUILang();
    ui.RetranslateUi();
}

void HResourceCard::ConnectActions()
{
    // Goes through a lambda to the virtual EditClicked, so a kind's override is what runs.
    connect(ui.toolButtonEdit, &QToolButton::clicked, this, [this] { EditClicked(); });
    connect(ui.toolButtonDelete, &QToolButton::clicked, this, &HResourceCard::DeleteClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] { m_menu->exec(QCursor::pos()); });
}

void HResourceCard::ShowName(const QString &name, int width)
{
    ui.labelName->setMaximumWidth(width);
    ui.labelName->setScaledContents(true);
    ui.labelName->setText(Lumo::HStringHelper::GetElidedText(name, ui.labelName->font(), width));
    ui.labelName->setToolTip(name);
}

QString HResourceCard::Tr(const char *text) const
{
    return QCoreApplication::translate(metaObject()->className(), text);
}

void HResourceCard::EditClicked()
{
    emit EditResourceSignal(m_resource);
}

void HResourceCard::DeleteClicked()
{
    // Without a bound record nothing is emitted; otherwise the signal carries fileDes_, not the
    // record.
    if (m_resource)
        emit DeleteResourceSignal(fileDes_);
}
