// Small pieces that the dialogs share: named controls, the button row, list filling, the
// reading of spin edits and reals, refusals shown to the user, and edit widths.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

struct Refusal;

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// Controls with their captions (or texts) and control names.
QPushButton* namedButton(const QString& caption, const char* objectName, QWidget* parent = nullptr);
QLabel* namedLabel(const char* objectName, const QString& caption);
QLineEdit* namedEdit(const char* objectName, const QString& text = QString());
QCheckBox* namedCheckBox(const char* objectName, const QString& caption, bool checked = false);
QSpinBox* namedSpinEdit(const char* objectName, int minimum, int maximum, int value);
// A fixed list: the user picks an item and cannot type.
QComboBox* namedList(const char* objectName);
// A menu item whose command runs inside runCommand.
QAction* namedMenuItem(QMenu* menu, const QString& caption, const char* objectName, std::function<void()> handler);
// The text box of a model or script editor: Times New Roman 12 points, lines never
// wrapped, both scroll bars always there.
QPlainTextEdit* namedTextBox(const char* objectName, QWidget* parent = nullptr);

// A row of buttons at the right-hand side, where a dialog's buttons sit.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// Empties the list, then fills it with the names and selects item `selected` (none when
// it lies outside the list).
void fillNameList(QComboBox* list, const std::vector<std::string>& names, int selected = 0);
// Fills the list again with the names of a model newly put in use: the chosen place
// stays chosen while the list still reaches it, otherwise the first name is.
void refillNameList(QComboBox* list, const std::vector<std::string>& names);

// A spin edit's value as the dialogs read it: text that is not an integer reads as the
// minimum, and a number is brought into the range.
int spinEditValue(const QSpinBox* box);

// An edit's text read as a real. Whatever a dialog reads ends up in the model, the plot
// or gnuplot, which compute in doubles: a text that is not a number, or one beyond the
// double range ("1e400"), throws ConversionError.
long double editReal(const QLineEdit* edit);

// Shows the refusal's message in an error box; a silent refusal shows nothing.
void showRefusal(const Refusal& refusal);
// Shows the refusal, if there is one, and says whether there was.
bool showIfRefused(const std::optional<Refusal>& refusal);

// Makes the edit at least wide enough to show `widestText` whole in its font, frame and
// margins included, so that a layout short of room does not squeeze it below that.
void fitWidthTo(QLineEdit* edit, const QString& widestText);
