// The quasi-modal switch and the closing of the analysis windows.
#include "shell/WindowSwitch.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

struct Entry {
    // QPointer becomes null when its window is destroyed, so the loops below skip such an entry
    // instead of following a dangling pointer.
    QPointer<QWidget> window;
    bool disabledWhileDialogOpen;
    int closeOrder;
};

std::vector<Entry>& entries()
{
    // Built on the first call, so registering does not depend on the order in which static objects
    // are initialised.
    static std::vector<Entry> registered;
    return registered;
}

void setQuasiModalWindowsEnabled(bool enabled)
{
    for (const Entry& entry : entries()) {
        if (entry.disabledWhileDialogOpen && entry.window)
            entry.window->setEnabled(enabled);
    }
}

}

void registerSwitchedWindow(const SwitchedWindow& entry)
{
    entries().push_back({entry.window, entry.disabledWhileDialogOpen, entry.closeOrder});
}

void forgetSwitchedWindows() { entries().clear(); }

void DisableAllWindows() { setQuasiModalWindowsEnabled(false); }

void EnableAllWindows() { setQuasiModalWindowsEnabled(true); }

void CloseAnalysisWindows()
{
    std::vector<Entry> closing;
    std::copy_if(entries().begin(), entries().end(), std::back_inserter(closing),
                 [](const Entry& entry) { return entry.closeOrder > 0; });
    // Sorts a copy, so the registration order stays as it was; windows with equal closeOrder keep
    // that order.
    std::stable_sort(closing.begin(), closing.end(),
                     [](const Entry& a, const Entry& b) { return a.closeOrder < b.closeOrder; });
    for (const Entry& entry : closing) {
        // Tested at each window's turn, so one that an earlier close has hidden or destroyed is
        // passed over.
        if (entry.window && entry.window->isVisible())
            entry.window->close();
    }
}
