#pragma once

#include "ZonekitGlobal.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
namespace Lumo {
class IHResourceFile;
}

// The card that shows one resource record. It carries a context menu of four
// actions (to the top, to the end, delete, edit) and turns the operator's choice
// into signals; the host acts on them. Each content kind builds its card in OnInit.
class ZONEKIT_EXPORT IHResourceView : public QWidget
{
    Q_OBJECT

public:
    explicit IHResourceView(QWidget *parent = nullptr);
    ~IHResourceView() override;

    // Stores the record (not owned), then lets the kind build its card.
    virtual void Init(Lumo::IHResourceFile *resource, QSize size1, QSize size2, QSize size3, bool flag);
    virtual void OnInit(QSize size1, QSize size2, QSize size3, bool flag) = 0;
    // Re-translates the menu; a kind re-translates its own widgets and calls this.
    virtual void UpdateUILang();
    // Hooks for a kind: refresh after the record changed, load the thumbnail lazily.
    virtual void RefreshNameThumbnail();
    virtual void CheckLoadImg();

signals:
    void DeleteResourceSignal(QString fileDes);
    void EditResourceSignal(Lumo::IHResourceFile *resource);
    void ResourceInfoChangedSignal(QString resourceId);
    void RefreshResourceSignal(QString resourceId, QString fileUrl);
    // type 0: to the top of the list, 1: to the end.
    void MoveToResourceListHeadTailSignal(Lumo::IHResourceFile *resource, int type);

protected:
    // Sets every action's text from its "trKey" property in the "IHResourceView"
    // context and descends into the sub-menu its "corvaneMenu" property names.
    virtual void UpdateMenuLang(QMenu *menu);

    QMenu *m_menu = nullptr;
    QAction *m_editAction = nullptr;
    Lumo::IHResourceFile *m_resource = nullptr;

private:
    QAction *AddMenuAction(const char *text, void (IHResourceView::*handler)());
    void MoveToHead();
    void MoveToTail();
    void DeleteResource();
    void EditResource();
};
