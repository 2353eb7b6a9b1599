// The resource trees' menus and the actions they start.
#include "ResourceLibrary.h"

#include "HImageOptimization.h"

void ResourceLibrary::InitLocalResourceMenus() {}

void ResourceLibrary::InitInputResourceMenus() {}

void ResourceLibrary::InitCompositeResourceMenus() {}

void ResourceLibrary::RetranslateResourceMenus()
{
    if (optimizationDialog_)
        optimizationDialog_->RetranslateUi();
}

void ResourceLibrary::LocalResourceItemHandMenuSlot(const QPoint &) {}

void ResourceLibrary::InputResourceItemHandMenuSlot(const QPoint &) {}

void ResourceLibrary::CompositeResourceItemHandMenuSlot(const QPoint &) {}
