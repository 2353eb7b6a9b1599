#include "ResourceLibrary.h"

#include "HInputResNameDialog.h"
#include "HShowResInfoDialog.h"
#include "MainWindow.h"

#include "views/HResourcesTreeWidget.h"

ResourceLibrary::ResourceLibrary(MainWindow &window, const QString &pluginDir)
    : window_(window)
    , m(window.Members())
    , registry_(pluginDir)
{
}

ResourceLibrary::~ResourceLibrary() = default;

HShowResInfoDialogBase *ResourceLibrary::NewShowResInfoDialog(bool popup, QWidget *parent)
{
    return new HShowResInfoDialog(popup, parent);
}

Lumo::HResourcesTreeWidget *ResourceLibrary::Tree(int kind) const
{
    return m.resourcePages[kind].tree;
}
