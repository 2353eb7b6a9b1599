#pragma once

#include "views/HPictureCard.h"

namespace Lumo {
class HWpsResourceFile;
}

// The card of an office document: its first page, name, Edit, Delete and the
// document's info. Later Inits with `first` clear refresh it from a changed
// record (new pages after a conversion) without connecting anything again.
class HWpsItemWidgetPlugin : public HPictureCard
{
    Q_OBJECT

public:
    explicit HWpsItemWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QSize cardSize, QSize thumbnailSize, QSize thirdSize, bool first) override;

protected:
    QDialog *NewInfoDialog() override;
    // A spreadsheet opens in the desktop's program; other documents are edited by the host.
    void EditClicked() override;

private:
    // Takes the given record's pages, file, thumbnail and resolution into the kept one.
    void RefreshKeptRecord();

    // The record of the first Init.
    Lumo::HWpsResourceFile *record_ = nullptr;
};
