// Small pieces that the dialogs share.
#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A push button with its caption and control name.
QPushButton* namedButton(const QString& caption, const char* objectName, QWidget* parent = nullptr);

// A row of buttons at the right-hand side, where a dialog's buttons sit.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// Makes the edit at least wide enough to show `widestText` whole in its font, frame and
// margins included, so that a layout short of room does not squeeze it below that.
void fitWidthTo(QLineEdit* edit, const QString& widestText);
