#pragma once

class HShowResInfoDialogBase;
class QWidget;

// The main window's resource-library operations, as the shell calls them. The
// implementation is made for one window and works on its members.
class IResourceLibrary
{
public:
    virtual ~IResourceLibrary() = default;

    virtual void LoadPlugins() = 0;
    // The start page's list and picture modes.
    virtual void on_toolButtonShowList_clicked() = 0;
    virtual void on_toolButtonShowPreview_clicked() = 0;
    // The properties dialog (popup false) or the hover popup (popup true).
    virtual HShowResInfoDialogBase *NewShowResInfoDialog(bool popup, QWidget *parent) = 0;
};
