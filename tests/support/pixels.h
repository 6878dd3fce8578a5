// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a drawing back: the colours that the pen modes leave, and searches for a
// colour in an area of an image.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace testsupport {

// What pen mode not-xor leaves: every bit the complement of pen xor screen.
inline QColor NotXor(const QColor &pen, const QColor &screen)
{
    return QColor(~(pen.red() ^ screen.red()) & 0xff, ~(pen.green() ^ screen.green()) & 0xff,
                  ~(pen.blue() ^ screen.blue()) & 0xff);
}

inline bool Near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of the area (clipped to the image) have exactly this colour.
inline int CountColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

// Whether any pixel of the area (clipped to the image) has the colour, within tolerance.
inline bool AnyPixel(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 0)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Near(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

} // namespace testsupport
