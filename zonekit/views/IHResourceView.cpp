/*
 * Wires a context menu to signals that carry the record given to Init. The constructor adds the
 * four actions, and each one runs a private handler that reads m_resource when it is triggered, so
 * Init has to come before the operator's first choice.
 */
#include "IHResourceView.h"

#include "resources/IHResourceFile.h"
#include "views/HMenuTranslation.h"

#include <QAction>
#include <QMenu>

IHResourceView::IHResourceView(QWidget *parent)
    : QWidget(parent)
    , m_menu(new QMenu(this))
{
    // QT_TR_NOOP marks the text for extraction but leaves it untranslated. It is extracted under
    // this class's name, which must stay equal to the "IHResourceView" context passed on in
    // AddMenuAction.
    AddMenuAction(QT_TR_NOOP("Move to the top of the list"), &IHResourceView::MoveToHead);
    AddMenuAction(QT_TR_NOOP("Move to the end of the list"), &IHResourceView::MoveToTail);
    AddMenuAction(QT_TR_NOOP("Delete"), &IHResourceView::DeleteResource);
    m_editAction = AddMenuAction(QT_TR_NOOP("Edit"), &IHResourceView::EditResource);
}

IHResourceView::~IHResourceView() = default;

void IHResourceView::Init(Lumo::IHResourceFile *resource, QSize size1, QSize size2, QSize size3, bool flag)
{
    m_resource = resource;
    OnInit(size1, size2, size3, flag);
}

void IHResourceView::UpdateUILang()
{
    if (m_menu)
        UpdateMenuLang(m_menu);
}

void IHResourceView::RefreshNameThumbnail()
{
}

void IHResourceView::CheckLoadImg()
{
}

void IHResourceView::UpdateMenuLang(QMenu *menu)
{
    // The callback goes through the virtual UpdateMenuLang, so a kind's override also handles the
    // linked sub-menus.
    HMenuTranslation::Retranslate(menu, "IHResourceView", [this](QMenu *linked) { UpdateMenuLang(linked); });
}

QAction *IHResourceView::AddMenuAction(const char *text, void (IHResourceView::*handler)())
{
    QAction *action = HMenuTranslation::AddAction(m_menu, "IHResourceView", text);
    connect(action, &QAction::triggered, this, handler, Qt::DirectConnection);
    return action;
}

void IHResourceView::MoveToHead()
{
    emit MoveToResourceListHeadTailSignal(m_resource, 0);
}

void IHResourceView::MoveToTail()
{
    emit MoveToResourceListHeadTailSignal(m_resource, 1);
}

void IHResourceView::DeleteResource()
{
    // The null test is needed because fileDes is read here; the move and edit handlers only pass
    // the pointer on, so their receivers can get null before Init.
    if (m_resource)
        emit DeleteResourceSignal(m_resource->fileDes);
}

void IHResourceView::EditResource()
{
    emit EditResourceSignal(m_resource);
}
