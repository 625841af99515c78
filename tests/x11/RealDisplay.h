// What the tests under a real X server know of it: whether there is one, the order in
// which the program's windows lie on the screen and what they tell the window manager.
#pragma once

#include <QWidget>
#include <vector>

// False when no Xvfb could be started: the tests then skip.
bool onRealDisplay();

// The program's visible top-level windows as the X server stacks them, bottom first.
// With a window manager a window counts where its frame lies.
std::vector<QWidget*> stackingOrder();

// The program's topmost visible window, once the window system has settled (a window
// manager restacks after the program asked; without one the order is at once final).
QWidget* topmostWindow();

// The X window that the window names to the window manager as the one it belongs to
// (its WM_TRANSIENT_FOR), 0 when it names none.
unsigned transientForOnServer(QWidget* window);

// The window's own X window.
unsigned serverWindow(QWidget* window);

// What a window manager does to a window the user clicks: raises it on the server (its
// frame with a window manager) without the program asking, and gives it the input focus.
void clickAsWindowManager(QWidget* window);
