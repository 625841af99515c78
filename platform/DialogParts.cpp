// The shared dialog pieces.
#include "platform/DialogParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <optional>

#include "platform/Command.h"
#include "platform/core/NumberText.h"
#include "platform/core/Refusal.h"
#include "platform/UiServices.h"

QPushButton* namedButton(const QString& caption, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

// The label has no parent yet, as with the edits, check boxes, spin edits and lists below: it gets
// one, and with it an owner, when it is placed in a dialog's layout.
QLabel* namedLabel(const char* objectName, const QString& caption)
{
    auto* label = new QLabel(caption);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QLineEdit* namedEdit(const char* objectName, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

QCheckBox* namedCheckBox(const char* objectName, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(objectName));
    // Nothing is connected to the new box yet, so setting its initial state runs no handler.
    box->setChecked(checked);
    return box;
}

QSpinBox* namedSpinEdit(const char* objectName, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(objectName));
    // The range must come before the value: a new QSpinBox spans 0 to 99, so a value of 500 set
    // first would be cut to 99 and stay there.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QComboBox* namedList(const char* objectName)
{
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(objectName));
    list->setEditable(false);
    return list;
}

QAction* namedMenuItem(QMenu* menu, const QString& caption, const char* objectName, std::function<void()> handler)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(objectName));
    // The item is also the context object, so the connection and the stored handler go away with
    // it. An error in the handler ends in the error box instead of leaving the slot.
    QObject::connect(item, &QAction::triggered, item, [handler = std::move(handler)] { runCommand(handler); });
    return item;
}

QPlainTextEdit* namedTextBox(const char* objectName, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    return box;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch ahead of the buttons takes all spare width and so pushes them to the right.
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void fillNameList(QComboBox* list, const std::vector<std::string>& names, int selected)
{
    list->clear();
    for (const std::string& name : names)
        list->addItem(QString::fromStdString(name));
    // Adding the first item to an empty combo box selects it, so "none" has to be set explicitly
    // as -1. With three names, selected 2 picks the last one and selected 3 gives -1.
    list->setCurrentIndex(selected >= 0 && selected < list->count() ? selected : -1);
}

void refillNameList(QComboBox* list, const std::vector<std::string>& names)
{
    // The choice must be read before fillNameList runs, because clearing the list loses it. Place
    // 4 is kept when the new model has five names and falls back to 0 when it has three. With no
    // names at all, the 0 passed on becomes -1 in fillNameList.
    const int chosen = list->currentIndex();
    fillNameList(list, names, chosen >= 0 && chosen < static_cast<int>(names.size()) ? chosen : 0);
}

int spinEditValue(const QSpinBox* box)
{
    // The text is parsed instead of asking the box for its value, so a half-typed or out-of-range
    // entry follows the rule here and not Qt's own correction. In a range of 1 to 10, "25" reads
    // as 10, "-3" as 1 and "abc" as 1.
    const std::optional<int> typed = tryParseInteger(box->cleanText().toStdString());
    return typed ? std::clamp(*typed, box->minimum(), box->maximum()) : box->minimum();
}

long double editReal(const QLineEdit* edit) { return parseRealInDoubleRange(edit->text().toStdString()); }

void showRefusal(const Refusal& refusal)
{
    if (!refusal.message.empty())
        ui().showError(QString::fromStdString(refusal.message));
}

bool showIfRefused(const std::optional<Refusal>& refusal)
{
    if (refusal)
        showRefusal(*refusal);
    return refusal.has_value();
}

void fitWidthTo(QLineEdit* edit, const QString& widestText)
{
    // As QLineEdit sizes itself: the text, its two-pixel margins on both sides, the text
    // margins, then the style's frame; one pixel more for the cursor after the text.
    constexpr int innerMargins = 2 * 2;
    constexpr int cursorWidth = 1;
    // Both kinds of margin can be changed on the edit, so they are read each time instead of being
    // assumed zero.
    const QMargins text = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    // A text 80 pixels wide in an edit without extra margins gives 80 + 4 + 1 = 85; the frame is
    // not in this sum, since the style adds it below.
    const int width = edit->fontMetrics().horizontalAdvance(widestText) + innerMargins + cursorWidth + text.left()
                      + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    // An edit without a frame must report a line width of 0, or the style would reserve room for a
    // border that is not drawn.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.features = QStyleOptionFrame::None;
    // The height is passed only because the style wants a whole size; just the resulting width is
    // used.
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                       QSize(width, edit->sizeHint().height()), edit);
    // Only the minimum is set, so a layout with room to spare can still make the edit wider. The
    // width is worked out once: a later change of font or margins needs another call.
    edit->setMinimumWidth(size.width());
}
