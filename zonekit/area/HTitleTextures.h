#pragma once

#include "ZonekitGlobal.h"

#include <QSize>
#include <QString>
#include <d3d11.h>
#include <windows.h>
#include <wrl/client.h>

#include <list>
#include <mutex>

namespace Lumo {

// The title pictures of one canvas's units. A title is painted at a large size
// and takes tens of milliseconds to make, and every load makes the canvas's
// units again under the same names: a text's picture is made once and shared,
// also with the other canvases of the process through its shared handle. A
// title stays while a unit shows it; of those no unit shows, the last few asked
// for stay for the next load.
class ZONEKIT_EXPORT HTitleTextures
{
public:
    struct Title {
        Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
        Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view;
        QSize size;
    };

    static constexpr int kUnusedKept = 4;

    HTitleTextures() = default;
    HTitleTextures(const HTitleTextures &) = delete;
    HTitleTextures &operator=(const HTitleTextures &) = delete;
    ~HTitleTextures();

    // The title of this text for this device, kept here or opened from another
    // canvas's; an empty one (no view) when there is none.
    Title Find(ID3D11Device *device, const QString &text);
    // A title just made, offered to the other canvases too; drops the ones no
    // unit shows beyond the few kept, and those of another device.
    void Keep(ID3D11Device *device, const QString &text, const Title &title);

private:
    struct Entry {
        QString text;
        Title title;
        HANDLE handle = nullptr;
    };

    static bool InUse(const Title &title);
    static bool MadeOn(const Title &title, ID3D11Device *device);
    static Title OpenMadeElsewhere(ID3D11Device *device, const QString &text);
    void Add(const QString &text, const Title &title, ID3D11Device *device);
    void DropUnused(ID3D11Device *device);

    std::mutex lock_;
    // The latest asked for first.
    std::list<Entry> entries_;
};

} // namespace Lumo
