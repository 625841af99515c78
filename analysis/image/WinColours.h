// Cell colours between the Windows layout that the model state keeps (red in the low
// byte) and Qt's colours, converted only where they meet a widget or a bitmap.
#pragma once

#include <QColor>
#include <QRgb>

#include "analysis/image/core/CellImage.h"

inline QRgb qRgbOf(WinColor colour)
{
    const Rgb rgb = rgbOf(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

inline QColor qColorOf(WinColor colour) { return QColor(qRgbOf(colour)); }

inline WinColor winColorOf(const QColor& colour)
{
    return static_cast<WinColor>(colour.red()) | static_cast<WinColor>(colour.green()) << 8
           | static_cast<WinColor>(colour.blue()) << 16;
}
