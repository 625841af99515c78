// Which texts of a window lack the room to show whole: labels, edits (spin boxes'
// included), lists, buttons, group titles, table cells and header sections, measured
// with their fonts against the part of the widget that its parents leave visible.
#pragma once

#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

struct TextRoomOptions {
    // Tables that scroll by design: only their cells within the viewport are measured.
    // Every other table must show each of its cells whole.
    QSet<QString> scrollingTables;
};

// One line per text that is cut, naming the widget (its object name, or its class and
// its parent's name), the text and the room it has.
QStringList textsWithoutRoom(QWidget* window, const TextRoomOptions& options = {});

// The part of a widget's rectangle, in its own coordinates, that its parents up to its
// window leave visible.
QRect visiblePart(const QWidget* widget);
