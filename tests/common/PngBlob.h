#pragma once
// A picture as a blob field holds it: a plain-coloured PNG.
#include "rtl/Variant.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

inline Variant PngBlob(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Variant::FromBlob(png);
}
