// What the other windows ask of the main window, which they do not include: its
// model-dependent commands, its caption and status bar, and the binding of the main
// menu's analysis commands, which each analysis window adds when it is built.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // Runs handler (inside runCommand) when any of the named main-menu items, tool
    // buttons or pop-up items is triggered.
    virtual void bindCommand(std::initializer_list<const char*> itemNames, std::function<void()> handler) = 0;

    virtual void EnableModelCommands() = 0;
    virtual void DisableModelCommands() = 0;
    // Enables the commands that work on the model file: Edit Model (menu and tool
    // button) and, with saving, Save Model (menu and tool button).
    virtual void enableModelFileCommands(bool saving) = 0;
    // The caption "Mervik - " followed by the model's name.
    virtual void showModelName(const QString& modelName) = 0;
    virtual void setStatusPanel(int index, const QString& text) = 0;
    // The main window's Edit Model command.
    virtual void EditModel1Click() = 0;
};

// The session's main window; a window made outside a session gets a link that does
// nothing.
MainWindowLink& mainWindowLink();
void setMainWindowLink(MainWindowLink* link);
