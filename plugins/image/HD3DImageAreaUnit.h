#pragma once

#include "area/IHD3DAreaUnit.h"

#include <QString>

#include <atomic>

namespace Lumo {

// The area of an image resource: its texture thread shows the resource's picture,
// a still picture once, a GIF frame by frame.
class HD3DImageAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    HD3DImageAreaUnit(int areaId, const char *lmprPath);
    // Stops the texture thread, whose body belongs to this class.
    ~HD3DImageAreaUnit() override;

    // Takes the picture to show from the record: its optimised copy when it has
    // one, else its file, without double quotes.
    void ParseFile(QString lmprPath) override;
    // True for a still picture, false for a GIF.
    bool SingleResource() override;
    // Reloads as the base does, announces the corners at once and applies them
    // again 100 ms later.
    bool Reload(bool keepPosition, bool paused) override;
    // The image setting dialog on the unit's record: 0 when it cannot show the
    // picture, 1 when accepted and saved, -1 otherwise.
    int Edit() override;

    QString PicturePath() const { return picturePath; }

protected:
    void UpdateTextrueThreadRunning() override;

private:
    QString picturePath;
    std::atomic<bool> stillPicture{false};
};

} // namespace Lumo
