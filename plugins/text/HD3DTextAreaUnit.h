#pragma once

#include "area/IHD3DAreaUnit.h"

#include <QString>

namespace Lumo {

// The area of a text resource. The text dialog has rendered the text into one
// picture; the texture thread hands the record's picture list to the base's list
// loader once per start, which tiles a picture wider than the largest texture.
class HD3DTextAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    HD3DTextAreaUnit(int areaId, const char *lmprPath);
    // Stops the texture thread, whose body belongs to this class.
    ~HD3DTextAreaUnit() override;

    // Takes the picture list from the record's url without its double quotes; a new
    // area (keep-aspect mode still undecided) starts without keeping the aspect.
    void ParseFile(QString lmprPath) override;
    bool SingleResource() override;
    // Opens the text dialog on the unit's record: 1 when it was accepted and saved.
    int Edit() override;

    QString PictureList() const { return pictureList; }

protected:
    void UpdateTextrueThreadRunning() override;

private:
    QString pictureList;
};

} // namespace Lumo
