// An editable grid of texts that shows every text of its columns whole: a column is at
// least as wide as its widest text, and the grid asks for the room of all its columns,
// so that it never scrolls sideways (a cut number would read as another one).
#pragma once

#include <QSize>
#include <QTableWidget>

class TextGrid : public QTableWidget {
public:
    TextGrid(int rows, int columns, QWidget* parent = nullptr);

    // The grid asks for room for this many rows (all of them until this is set); beyond
    // them it scrolls up and down.
    void setShownRows(int rows);
    // The grid never asks for less than this, however few its rows and columns.
    void setSmallestSize(const QSize& size);

    // Every column and the shown rows, with the frame (and the scroll bar beside rows
    // that scroll). The minimum is the same: the window grows with its grid.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // Widens the columns from `first` to `last` that are narrower than their texts.
    void widenColumns(int first, int last);
    int textWidth(int column) const;

    int m_shownRows = -1;   // all
    QSize m_smallest;
};
