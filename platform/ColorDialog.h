// A colour dialog that remembers its colour between uses, shared by several windows.
#pragma once

#include <QColor>

class ColorDialog {
public:
    explicit ColorDialog(const QColor& initial) : Color(initial) {}

    // Asks for a colour starting from the current one; true (and Color set) on OK.
    bool execute();

    QColor Color;
};
