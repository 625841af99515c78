// The instruction-count hook of the model's Lua state and its watcher.
#include "shell/LongCallWatcher.h"

extern "C" {
#include <lua.h>
}

#include "platform/FpFaults.h"

WatchedCalls watchedCalls;

namespace {

using Clock = std::chrono::steady_clock;

// About a tenth of a millisecond of plain Lua code between two looks at the clock.
constexpr int InstructionsPerCheck = 10000;
// The rhythm at which the watcher sees a long call.
constexpr Clock::duration TickInterval = std::chrono::milliseconds(5);

LongCallWatcher* currentWatcher = nullptr;
lua_State* hookedState = nullptr;

// What the hook knows of the running call. A call is timed from the hook's second visit
// in it: an ordinary call is over long before that and never reaches the clock.
std::uint64_t seenSerial = 0;
bool timed = false;
Clock::time_point callSeenAt;
Clock::time_point lastTick;

void countHook(lua_State* L, lua_Debug*);

// Fails the running call. Every instruction of the thread (and of the state's main
// thread, which is running the call) from now on raises again, so a model that catches
// the error with pcall cannot go on.
[[noreturn]] void raiseStop(lua_State* L)
{
    lua_sethook(L, countHook, LUA_MASKCOUNT, 1);
    if (hookedState && hookedState != L)
        lua_sethook(hookedState, countHook, LUA_MASKCOUNT, 1);
    lua_pushstring(L, StoppedCallText);
    lua_error(L);
    __builtin_unreachable();
}

bool watcherStops(Clock::duration elapsed)
{
    const FpFaultsKept modelFlags;
    try {
        return currentWatcher->tick(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed));
    } catch (...) {
        // No exception may cross the Lua library; a broken watcher ends the call.
        return true;
    }
}

void countHook(lua_State* L, lua_Debug*)
{
    WatchedCalls& calls = watchedCalls;
    if (calls.stopping)
        raiseStop(L);
    if (seenSerial != calls.serial) {
        seenSerial = calls.serial;
        timed = false;
        return;
    }
    const Clock::time_point now = Clock::now();
    if (!timed) {
        timed = true;
        callSeenAt = lastTick = now;
        return;
    }
    if (!currentWatcher || now - lastTick < TickInterval)
        return;
    lastTick = now;
    calls.ticked = true;
    if (watcherStops(now - callSeenAt)) {
        calls.stopping = true;
        raiseStop(L);
    }
}

}

LongCallWatcher* setLongCallWatcher(LongCallWatcher* watcher)
{
    LongCallWatcher* previous = currentWatcher;
    currentWatcher = watcher;
    return previous;
}

void installLongCallHook(lua_State* L)
{
    hookedState = L;
    lua_sethook(L, countHook, LUA_MASKCOUNT, InstructionsPerCheck);
}

bool finishWatchedCall(lua_State* L)
{
    WatchedCalls& calls = watchedCalls;
    const bool stopped = calls.stopping;
    calls.ticked = false;
    calls.stopping = false;
    // Back to the ordinary rhythm (a stop left a hook on every instruction).
    lua_sethook(L, countHook, LUA_MASKCOUNT, InstructionsPerCheck);
    if (currentWatcher) {
        const FpFaultsKept modelFlags;
        try {
            currentWatcher->callEnded();
        } catch (...) {
            // The call is over; what the watcher failed to tidy is its own affair.
        }
    }
    return stopped;
}
