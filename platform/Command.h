// The edge of every command: an error that leaves a handler is shown in the standard
// error box and ends that command, and never crosses the event loop.
#pragma once

#include <QObject>
#include <functional>

// Runs the handler; returns false when an error ended it (the error has been shown).
bool runCommand(const std::function<void()>& handler);

// Connects the sender's signal (whatever it carries) to a handler of the receiver, run
// as a command.
template <typename Sender, typename Signal, typename Receiver>
void connectCommand(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver, [receiver, handler] { runCommand([&] { (receiver->*handler)(); }); });
}
