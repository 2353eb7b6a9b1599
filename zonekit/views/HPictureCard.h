#pragma once

#include "HResourceCard.h"

class QDialog;

namespace Lumo {
class IHResourceFileDetailData;
}

// The card of a resource shown by a picture (images, documents): the thumbnail
// made on demand from the source and cached at the record's thumbnail path, the
// name, Edit, Delete and the "Show Image Info" entry that opens the kind's info
// dialog. A kind's card binds its typed record in OnInit and calls these steps.
class ZONEKIT_EXPORT HPictureCard : public HResourceCard
{
    Q_OBJECT

public:
    // Also the info entry, by its "HImgItemWidgetPluginTrKey" property.
    void UpdateUILang() override;

public slots:
    void ShowResourceInfo();
    // Reports the record at `address` as refreshed.
    void RefreshImgEffectSlot(void *address);

signals:
    void RefreshImgEffectToMainWinSignal(int address);

protected:
    HPictureCard(const QMetaObject &cardClass, QWidget *parent);

    // Appends "Show Image Info" to the menu.
    void AddInfoEntry();
    // Sizes the card, shows the name and the thumbnail of `detail`, made from its
    // file when missing. "Loading" stays while none can be shown, unless
    // `reportFailure`, which shows "Load Failed!" for an unreadable source.
    void ShowCard(const QString &name, Lumo::IHResourceFileDetailData &detail, const QSize &cardSize,
                  bool reportFailure);
    // The kind's info dialog on its record, a child of the card.
    virtual QDialog *NewInfoDialog() = 0;
};
