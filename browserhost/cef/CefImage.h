#pragma once

#include "CefBase.h"

#include <QImage>

class CefBinaryValue;

// A picture the browser downloaded, such as a page's icon.
class CefImage : public virtual CefBaseRefCounted
{
public:
    explicit CefImage(QImage image = QImage()) : m_image(std::move(image)) {}

    bool IsEmpty() const { return m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // The picture as PNG, with its pixel size; null when the image is empty.
    CefRefPtr<CefBinaryValue> GetAsPNG(float scaleFactor, bool withTransparency, int &pixelWidth,
                                       int &pixelHeight) const;

private:
    QImage m_image;

    IMPLEMENT_REFCOUNTING(CefImage);
};
