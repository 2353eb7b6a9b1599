#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// An NV12 frame converted to an ARGB32 QImage by Qt's own path
// (QVideoFrame::image()), straight from the bytes, without a copy first.
QImage Nv12Image(const QByteArray &nv12, const QSize &size);
