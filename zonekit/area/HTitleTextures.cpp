/*
 * Keeps finished title textures for reuse, in a list per canvas and a process-wide table from text
 * to shared handle. Find looks in the list first and then tries the table; what it opens there
 * joins the list just as a title given to Keep does. Each addition offers its handle to the table
 * and then trims the list. The list is guarded by lock_ and the table by its own lock, which is
 * taken second when both are needed.
 */
#include "HTitleTextures.h"

#include <QHash>
#include <dxgi.h>

#include <algorithm>

using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// The shared handle of each text's title that a canvas keeps now. Held under
// its lock while a handle is opened, so that no handle is opened after its
// texture went.
struct SharedTitles {
    std::mutex lock;
    QHash<QString, HANDLE> handles;
};

// Never destroyed: a canvas may still go while the statics are destroyed at exit.
SharedTitles &TheSharedTitles()
{
    static SharedTitles *const titles = new SharedTitles;
    return *titles;
}

HANDLE SharedHandleOf(ID3D11Texture2D *texture)
{
    // A texture made without the shared flag yields null here; its title then serves this canvas
    // only. The handle is not an NT handle and must not be closed.
    ComPtr<IDXGIResource> resource;
    HANDLE handle = nullptr;
    if (FAILED(texture->QueryInterface(__uuidof(IDXGIResource), reinterpret_cast<void **>(resource.GetAddressOf())))
        || FAILED(resource->GetSharedHandle(&handle)))
        return nullptr;
    return handle;
}

void Offer(const QString &text, HANDLE handle)
{
    if (!handle)
        return;
    SharedTitles &shared = TheSharedTitles();
    std::lock_guard<std::mutex> guard(shared.lock);
    // The latest offer for a text replaces an earlier one.
    shared.handles.insert(text, handle);
}

void Withdraw(const QString &text, HANDLE handle)
{
    SharedTitles &shared = TheSharedTitles();
    std::lock_guard<std::mutex> guard(shared.lock);
    // The entry goes only if it is still this handle. If one canvas offered handle A and another
    // then offered B for the same text, withdrawing A must leave B in place.
    if (handle && shared.handles.value(text) == handle)
        shared.handles.remove(text);
}

} // namespace

HTitleTextures::~HTitleTextures()
{
    // The destructor body runs before entries_ is destroyed, so the handles leave the table while
    // this list still holds their textures.
    for (const Entry &entry : entries_)
        Withdraw(entry.text, entry.handle);
}

HTitleTextures::Title HTitleTextures::Find(ID3D11Device *device, const QString &text)
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry &entry) {
        return entry.text == text && MadeOn(entry.title, device);
    });
    if (found != entries_.end()) {
        // Moving the hit to the front keeps the list in order of last use, which DropUnused relies
        // on. splice leaves the iterator valid, so found can still be read below.
        entries_.splice(entries_.begin(), entries_, found);
        return found->title;
    }
    const Title opened = OpenMadeElsewhere(device, text);
    if (opened.view)
        Add(text, opened, device);
    return opened;
}

void HTitleTextures::Keep(ID3D11Device *device, const QString &text, const Title &title)
{
    std::lock_guard<std::mutex> guard(lock_);
    Add(text, title, device);
}

void HTitleTextures::Add(const QString &text, const Title &title, ID3D11Device *device)
{
    const HANDLE handle = SharedHandleOf(title.texture.Get());
    entries_.push_front(Entry{text, title, handle});
    Offer(text, handle);
    DropUnused(device);
}

// A view holds its texture: the view's references are the list's own and the units'.
bool HTitleTextures::InUse(const Title &title)
{
    // Release returns the count that remains, so this pair reads it without changing it; 1 means
    // that only the list holds the view.
    title.view->AddRef();
    return title.view->Release() > 1;
}

bool HTitleTextures::MadeOn(const Title &title, ID3D11Device *device)
{
    ComPtr<ID3D11Device> owner;
    // GetDevice adds a reference, which the ComPtr gives back.
    title.texture->GetDevice(owner.GetAddressOf());
    return owner.Get() == device;
}

HTitleTextures::Title HTitleTextures::OpenMadeElsewhere(ID3D11Device *device, const QString &text)
{
    Title title;
    if (!device)
        return title;
    SharedTitles &shared = TheSharedTitles();
    std::lock_guard<std::mutex> guard(shared.lock);
    const HANDLE handle = shared.handles.value(text);
    if (!handle
        || FAILED(device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D),
                                             reinterpret_cast<void **>(title.texture.GetAddressOf())))
        || FAILED(device->CreateShaderResourceView(title.texture.Get(), nullptr, title.view.GetAddressOf())))
        return Title();
    D3D11_TEXTURE2D_DESC desc{};
    title.texture->GetDesc(&desc);
    title.size = QSize(int(desc.Width), int(desc.Height));
    return title;
}

void HTitleTextures::DropUnused(ID3D11Device *device)
{
    int unused = 0;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // The order of the tests matters: only unused titles of this device are counted. With six
        // of them, the four nearest the front stay and two go, while unused ones of another device
        // go at once. A title just added counts as in use, because the caller still holds its
        // view.
        if (InUse(entry->title) || (MadeOn(entry->title, device) && ++unused <= kUnusedKept)) {
            ++entry;
            continue;
        }
        // Withdrawn before the erase, which may release the last reference to the texture and so
        // end the handle.
        Withdraw(entry->text, entry->handle);
        entry = entries_.erase(entry);
    }
}

} // namespace Lumo
