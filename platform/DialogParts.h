// Small pieces that the dialogs share.
#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// A push button with its caption and control name.
QPushButton* namedButton(const QString& caption, const char* objectName, QWidget* parent = nullptr);

// A row of buttons at the right-hand side, where a dialog's buttons sit.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);
