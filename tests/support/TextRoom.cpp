// Measuring whether each text of a window has the room to show whole.
#include "TextRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

#include "SessionTest.h"

namespace {

// Climbs the parents until one has an object name or is a window, so that an unnamed widget can
// still be found: an unnamed label in an unnamed QWidget in "Panel" becomes "QLabel in QWidget in
// Panel".
QString describe(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QWidget* parent = widget->parentWidget();
    const QString kind = QString::fromLatin1(widget->metaObject()->className());
    return parent && !widget->isWindow() ? kind + QStringLiteral(" in ") + describe(parent) : kind;
}

QString sizeText(const QSize& size) { return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()); }

// What a button or label shows of a caption with mnemonics: "&&" is one "&", a single
// "&" underlines the next letter.
QString withoutMnemonics(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the "&" and lets the next line append whatever follows, which is then not
        // looked at as a mnemonic: "&File" gives "File" and "A&&B" gives "A&B". A lone "&" at the
        // very end has nothing after it and stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// Measures one widget at a time and adds a line to the caller's list for each text that does not
// fit. It holds references to the options and the list, so both must outlive it.
class Checker {
public:
    Checker(const TextRoomOptions& options, QStringList& cut) : m_options(options), m_cut(cut) {}

    void check(QWidget* widget)
    {
        // The first matching type decides the measurement, and a widget of no listed type passes
        // unmeasured. The edit inside a spin box or an editable list is a child widget of its own
        // and comes here separately.
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            checkEdit(edit);
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            checkList(list);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            checkButton(button);
        else if (auto* table = qobject_cast<QTableView*>(widget))
            checkTable(table);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            checkGroupTitle(box);
    }

private:
    void report(const QWidget* widget, const QString& text, const QString& what)
    {
        // The arg() overload with several strings replaces all the markers in one pass, so a "%2"
        // inside a widget's text is not mistaken for a marker.
        m_cut << QStringLiteral("%1 \"%2\": %3").arg(describe(widget), text, what);
    }

    // The text, aligned in the room its widget gives it, must lie in the visible part.
    void checkPlaced(const QWidget* widget, const QString& text, const QSize& needed, const QRect& room,
                     Qt::Alignment alignment)
    {
        // A text larger than its room sticks out of it, on the side its alignment leaves open: 80
        // pixels aligned left in a room 60 wide cover 0 to 79, while the room ends at 59.
        // visualAlignment() swaps left and right for right-to-left layouts.
        const QRect placed = QStyle::alignedRect(widget->layoutDirection(),
                                                 QStyle::visualAlignment(widget->layoutDirection(), alignment),
                                                 needed, room);
        const QRect shown = room & visiblePart(widget);
        if (!shown.contains(placed))
            report(widget, text, QStringLiteral("needs %1, has %2").arg(sizeText(needed), sizeText(shown.size())));
    }

    void checkLabel(const QLabel* label)
    {
        const QString text = label->text();
        // Wrapped and rich text have no single line whose width could be compared with the room.
        if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return;
        const QFontMetrics metrics(label->font());
        // Without a buddy a label draws "&" as an ordinary character, so it counts towards the
        // width.
        const QString shown = label->buddy() ? withoutMnemonics(text) : text;
        const int margin = label->margin();
        QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        int indent = label->indent();
        // A negative indent leaves the choice to QLabel, which indents by half an "x" when the
        // label has a frame and not at all otherwise; this repeats that rule.
        if (indent < 0)
            indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        // The indent takes room only at the edge the text is aligned to; centred text has none.
        if (label->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        else if (label->alignment() & Qt::AlignRight)
            room.setRight(room.right() - indent);
        checkPlaced(label, text, QSize(metrics.horizontalAdvance(shown), metrics.height()), room, label->alignment());
    }

    // Not const, because showsWhole() sets the text again and moves the cursor to see whether the
    // edit scrolls; the cursor ends up behind the last character. That test sees only the edit's
    // own width, so an edit cut off by a parent needs the second check.
    void checkEdit(QLineEdit* edit)
    {
        const QString text = edit->text();
        if (text.isEmpty())
            return;
        if (!showsWhole(edit, text))
            report(edit, text, QStringLiteral("scrolls in a width of %1").arg(edit->width()));
        else if (visiblePart(edit) != edit->rect())
            report(edit, text, QStringLiteral("the edit is cut to %1").arg(sizeText(visiblePart(edit).size())));
    }

    void checkList(const QComboBox* list)
    {
        const QString text = list->currentText();
        if (text.isEmpty() || list->isEditable())
            return;   // an editable list's edit is measured as an edit
        // initStyleOption() is protected in Qt's widgets, so the option is filled by hand, here
        // and for buttons and group titles. The style works out its rectangles from these fields;
        // one that differs from the real widget can shift the measured room.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        option.frame = list->hasFrame();
        option.currentText = text;
        option.subControls = QStyle::SC_All;
        // The style draws the text one pixel in from the field's ends.
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .adjusted(1, 0, -1, 0);
        const QFontMetrics metrics(list->font());
        checkPlaced(list, text, QSize(metrics.horizontalAdvance(text), metrics.height()), field,
                    Qt::AlignLeft | Qt::AlignVCenter);
    }

    void checkButton(const QAbstractButton* button)
    {
        const QString text = button->text();
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // Starts from a push button, whose caption is centred; check boxes and radio buttons have
        // their own contents rectangle, beside the indicator, with the caption at its left.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        Qt::Alignment alignment = Qt::AlignCenter;
        if (qobject_cast<const QCheckBox*>(button)) {
            contents = QStyle::SE_CheckBoxContents;
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (qobject_cast<const QRadioButton*>(button)) {
            contents = QStyle::SE_RadioButtonContents;
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (!qobject_cast<const QPushButton*>(button)) {
            // Other kinds of button, such as a QToolButton, are not measured.
            return;
        }
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QFontMetrics metrics(button->font());
        checkPlaced(button, text, QSize(metrics.horizontalAdvance(withoutMnemonics(text)), metrics.height()), room,
                    alignment);
    }

    void checkGroupTitle(const QGroupBox* box)
    {
        const QString title = box->title();
        if (title.isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = title;
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The title must lie within the box itself as well as within what the parents leave
        // visible.
        const QRect shown = box->rect() & visiblePart(box);
        if (!shown.contains(label))
            report(box, title,
                   QStringLiteral("title needs %1, has %2").arg(sizeText(label.size()), sizeText(shown.size())));
    }

    void checkTable(const QTableView* table)
    {
        const QAbstractItemModel* model = table->model();
        if (!model)
            return;
        const bool scrolls = m_options.scrollingTables.contains(table->objectName());
        // In the viewport's coordinates, not the table's, because visualRect() gives the cells in
        // them.
        const QRect viewport = table->viewport()->rect() & visiblePart(table->viewport());
        // The item delegate keeps this much of a cell free at either end of its text.
        const int textMargin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (table->isRowHidden(row))
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (table->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column);
                const QString text = model->data(index, Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const QRect cell = table->visualRect(index);
                // A scrolling table skips cells wholly out of view. One that is partly in view is
                // still measured, by its full width.
                if (scrolls && !cell.intersects(viewport))
                    continue;
                // A font the model gives for a cell replaces the table's, and a bold one, say,
                // needs more width.
                const QVariant font = model->data(index, Qt::FontRole);
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
                // With a text of 50 pixels and a margin of 3 the cell needs 56; a column of 55 is
                // reported.
                const int needed = metrics.horizontalAdvance(text) + 2 * textMargin;
                // The text goes in last, so a "%1" inside it is not replaced by a later arg().
                const QString where = QStringLiteral("cell (%1, %2) \"%3\"").arg(row).arg(column).arg(text);
                // A cell gets at most one line: its place is looked at only when its width
                // suffices.
                if (cell.width() < needed)
                    report(table, where, QStringLiteral("needs a width of %1, has %2").arg(needed).arg(cell.width()));
                else if (!scrolls && !viewport.contains(cell))
                    report(table, where, QStringLiteral("lies outside the shown part of the table"));
            }
        }
        checkHeader(table, table->horizontalHeader());
        checkHeader(table, table->verticalHeader());
    }

    void checkHeader(const QTableView* table, const QHeaderView* header)
    {
        // isVisible() is true only while the window itself is shown, so headers are measured only
        // in a shown window.
        if (!header->isVisible())
            return;
        // Not null here: checkTable() returns before the headers when the table has no model.
        const QAbstractItemModel* model = table->model();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics(header->font());
        const int sections = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        const QRect shown = header->viewport()->rect() & visiblePart(header->viewport());
        const bool scrolls = m_options.scrollingTables.contains(table->objectName());
        for (int section = 0; section < sections; ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // Already allows for scrolling, so it is negative for a section that starts before the
            // visible part.
            const int start = header->sectionViewportPosition(section);
            const QRect place = header->orientation() == Qt::Horizontal
                                    ? QRect(start, 0, header->sectionSize(section), header->height())
                                    : QRect(0, start, header->width(), header->sectionSize(section));
            if (scrolls && !place.intersects(shown))
                continue;
            const int needed = metrics.horizontalAdvance(text) + 2 * margin;
            // Text runs across in both headers: a column's heading has the width of its section, a
            // row's has the width of the whole header, whatever the row's height.
            const int room = header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
            const QString where = QStringLiteral("header section %1 \"%2\"").arg(section).arg(text);
            if (room < needed) {
                report(table, where, QStringLiteral("needs a width of %1, has %2").arg(needed).arg(room));
                continue;
            }
            if (!scrolls && !shown.contains(place))
                report(table, where, QStringLiteral("lies outside the shown part of the header"));
        }
    }

    const TextRoomOptions& m_options;
    QStringList& m_cut;
};

}

QRect visiblePart(const QWidget* widget)
{
    QRect part = widget->rect();
    QPoint offset;   // of `widget` in the coordinates of the ancestor reached so far
    // Stops at the window, whose own position is not inside a parent's area. Siblings lying over
    // the widget are not considered.
    for (const QWidget* child = widget; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        offset += child->pos();
        // The parent's area as the widget sees it. A widget 50 x 20 at (10, 5) in a parent 40 x 30
        // gets a rectangle from (-10, -5) to (29, 24), which leaves 30 x 20 of it visible.
        part &= QRect(-offset, child->parentWidget()->size());
    }
    return part;
}

QStringList textsWithoutRoom(QWidget* window, const TextRoomOptions& options)
{
    QStringList cut;
    Checker checker(options, cut);
    // findChildren() goes through all levels, so nested widgets are measured without any recursion
    // here.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Dialogs owned by the window are among its children but are windows of their own, so they
        // are left out. isVisibleTo() skips hidden widgets, yet accepts the others even before the
        // window is shown.
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        checker.check(widget);
    }
    return cut;
}
