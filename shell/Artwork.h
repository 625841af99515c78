// The program's pictures, drawn by the program itself: the icon, the main window's
// background, the tool-button images and the small Lua emblem of the about box.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

QIcon programIcon();
// The logistic map's bifurcation diagram in soft colours.
QPixmap backgroundPicture(int width, int height);
QPixmap luaEmblem(int size);

// Tool-button images, by the button's name ("ToolTimeSeries", "ToolLoadModel", ...).
QIcon toolIcon(const QString& buttonName);
