// The stacking order of the program's windows on a real X server, read through xcb.
#include "RealDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The children of an X window, bottom first, and its parent.
std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t window, xcb_window_t* parent = nullptr,
                                   xcb_window_t* root = nullptr)
{
    std::vector<xcb_window_t> result;
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!reply)
        return result;
    const xcb_window_t* first = xcb_query_tree_children(reply);
    result.assign(first, first + xcb_query_tree_children_length(reply));
    if (parent)
        *parent = reply->parent;
    if (root)
        *root = reply->root;
    std::free(reply);
    return result;
}

// The child of the root window that holds this window: the window itself without a
// window manager, its frame with one.
xcb_window_t rootChildOf(xcb_connection_t* c, xcb_window_t window)
{
    for (;;) {
        xcb_window_t parent = 0;
        xcb_window_t root = 0;
        children(c, window, &parent, &root);
        if (parent == 0 || parent == root)
            return window;
        window = parent;
    }
}

}

std::vector<QWidget*> stackingOrder()
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::vector<xcb_window_t> stack = children(c, root);
    std::vector<std::pair<std::ptrdiff_t, QWidget*>> placed;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->windowHandle())
            continue;
        const xcb_window_t holder = rootChildOf(c, static_cast<xcb_window_t>(window->winId()));
        const auto at = std::find(stack.begin(), stack.end(), holder);
        if (at != stack.end())
            placed.emplace_back(at - stack.begin(), window);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> order;
    for (const auto& entry : placed)
        order.push_back(entry.second);
    return order;
}

QWidget* topmostWindow()
{
    // Give a window manager time to carry out what the program asked for.
    QElapsedTimer clock;
    clock.start();
    QWidget* top = nullptr;
    do {
        QApplication::processEvents();
        QThread::msleep(20);
        const std::vector<QWidget*> order = stackingOrder();
        top = order.empty() ? nullptr : order.back();
    } while (clock.elapsed() < 300);
    return top;
}

unsigned transientForOnServer(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, serverWindow(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!reply)
        return 0;
    unsigned owner = 0;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return owner;
}

unsigned serverWindow(QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

void clickAsWindowManager(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, rootChildOf(c, serverWindow(window)), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
    // The focus goes with the time of an event the program has seen, as a window
    // manager's goes with the click's: the server ignores a later focus request of the
    // program that bears an earlier time than the last focus change.
    window->activateWindow();
}
