// A grid of texts whose columns take the width of their texts.
#include "platform/TextGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

TextGrid::TextGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every change of a text (typed, or written by the program) and every change of the
    // grid's shape may need more room.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // A wider column makes the header emit sectionResized, which reaches
                // updateGeometry below, so a longer text ends in a new size for the grid.
                widenColumns(topLeft.column(), bottomRight.column());
            });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::columnsRemoved, this, [this] { updateGeometry(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
}

void TextGrid::setShownRows(int rows)
{
    m_shownRows = rows;
    updateGeometry();
}

void TextGrid::setSmallestSize(const QSize& size)
{
    m_smallest = size;
    updateGeometry();
}

QSize TextGrid::sizeHint() const
{
    // With 4 shown rows, a grid of 10 rows asks for four rows and the scroll bar's width; a grid
    // of 3 asks for three rows and no bar. A negative count means all rows, so nothing scrolls.
    const bool scrolls = m_shownRows >= 0 && rowCount() > m_shownRows;
    const int rows = scrolls ? m_shownRows : rowCount();
    int width = 0;
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    if (scrolls)
        width += verticalScrollBar()->sizeHint().width();
    int height = 0;
    for (int row = 0; row < rows; ++row)
        height += rowHeight(row);
    // The frame counts on both sides. expandedTo takes the larger width and the larger height
    // separately; until a smallest size is set, m_smallest is the invalid size (-1, -1) and
    // changes nothing.
    return QSize(width + 2 * frameWidth(), height + 2 * frameWidth()).expandedTo(m_smallest);
}

QSize TextGrid::minimumSizeHint() const { return sizeHint(); }

void TextGrid::widenColumns(int first, int last)
{
    // Columns only grow here: a shorter text leaves the width as it is, including one set by
    // dragging the header.
    for (int column = std::max(first, 0); column <= last && column < columnCount(); ++column) {
        const int needed = textWidth(column);
        if (needed > columnWidth(column))
            setColumnWidth(column, needed);
    }
}

int TextGrid::textWidth(int column) const
{
    // Carries the view's font and style settings, so the delegate measures a text as the view
    // draws it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex index = model()->index(row, column);
        // Skipped because a delegate may ask for margins even around no text; a column of empty
        // cells yields 0 and keeps its width.
        if (model()->data(index, Qt::DisplayRole).toString().isEmpty())
            continue;
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The grid line takes the last pixel of a column.
    return widest > 0 && showGrid() ? widest + 1 : widest;
}
