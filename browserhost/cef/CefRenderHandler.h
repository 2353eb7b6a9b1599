#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowser;

// Paints of a windowless browser.
class CefRenderHandler : public virtual CefBaseRefCounted
{
public:
    virtual void GetViewRect(CefRefPtr<CefBrowser> browser, CefRect &rect) = 0;
    // A whole frame as BGRA rows of width * 4 bytes.
    virtual void OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type, const RectList &dirtyRects,
                         const void *buffer, int width, int height) = 0;
    // A frame in a Direct3D texture behind a shared handle; this layer
    // paints in software only, so it never calls it.
    virtual void OnAcceleratedPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type,
                                    const RectList &dirtyRects, void *sharedHandle)
    {
    }
};
