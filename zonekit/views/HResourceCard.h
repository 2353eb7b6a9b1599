#pragma once

#include "HResourceCardForm.h"
#include "IHResourceView.h"

// What every kind's resource card shares: the form, the Edit and Delete buttons,
// the context menu at the pointer, the elided name and the translations, which
// are in the context of the card's own class.
class ZONEKIT_EXPORT HResourceCard : public IHResourceView
{
    Q_OBJECT

public:
    // The base menu and the form's tooltips in the current language.
    void UpdateUILang() override;

protected:
    // cardClass: the kind's card class (its staticMetaObject).
    HResourceCard(const QMetaObject &cardClass, HResourceCardForm::Kind kind, QWidget *parent);

    // Edit and Delete buttons to their actions; a context-menu request opens the menu.
    void ConnectActions();
    // The name elided to `width` pixels, in full as the tooltip.
    void ShowName(const QString &name, int width);
    QString Tr(const char *text) const;
    // Emits EditResourceSignal with the record.
    virtual void EditClicked();

    HResourceCardForm ui;
    QString fileDes_;
    QSize thumbnailSize_;

private:
    void DeleteClicked();
};
