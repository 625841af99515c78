// The link to the session's main window.
#include "shell/MainWindowLink.h"

namespace {

// Stands in while no session runs.
class NoMainWindow : public MainWindowLink {
public:
    void bindCommand(std::initializer_list<const char*>, std::function<void()>) override {}
    void EnableModelCommands() override {}
    void DisableModelCommands() override {}
    void enableModelFileCommands(bool) override {}
    void showModelName(const QString&) override {}
    void setStatusPanel(int, const QString&) override {}
    void EditModel1Click() override {}
};

NoMainWindow noMainWindow;
MainWindowLink* current = &noMainWindow;

}

MainWindowLink& mainWindowLink() { return *current; }

// A null link puts the do-nothing object back, so current is never null and mainWindowLink() can
// dereference it untested. The link is not owned: whoever sets it must replace it before its
// object is destroyed.
void setMainWindowLink(MainWindowLink* link) { current = link ? link : &noMainWindow; }
