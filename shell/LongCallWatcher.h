// Long calls of the model's Lua code: an instruction-count hook lets a watcher see a call
// that has run long, keep the user interface alive and stop the call.
//
// The core knows no window: the program installs a watcher (the progress window), tests
// install their own. Every protected call of model code is bracketed:
//
//     beginWatchedCall();
//     const int status = lua_pcall(L, ...);
//     const bool stopped = endWatchedCall(L);
//
// On an ordinary call this costs one increment and one test; the hook itself reads the
// clock only every few thousand Lua instructions. A stopped call fails with a Lua
// run-time error, which the caller reports with StoppedCallText.
#pragma once

#include <chrono>
#include <cstdint>

struct lua_State;

// The message of a call that the user stopped.
inline constexpr const char* StoppedCallText = "Computation stopped";

class LongCallWatcher {
public:
    virtual ~LongCallWatcher() = default;
    // Called every few milliseconds while one call runs, with the time it has run so far.
    // True stops the call. The model's floating-point fault flags are kept around it.
    virtual bool tick(std::chrono::milliseconds elapsed) = 0;
    // Called once after a call that was ticked has ended, however it ended.
    virtual void callEnded() {}
};

// Installs the watcher (none: long calls run to their end); returns the previous one.
LongCallWatcher* setLongCallWatcher(LongCallWatcher* watcher);

// Sets the instruction-count hook on a new model state, whose threads inherit it.
void installLongCallHook(lua_State* L);

// The bookkeeping shared by the bracket and the hook.
struct WatchedCalls {
    std::uint64_t serial = 0;   // counts the bracketed calls
    bool ticked = false;        // the watcher has seen the running call
    bool stopping = false;      // the watcher asked to stop it
};
extern WatchedCalls watchedCalls;

// Ends a call of L that the watcher has seen; true when it was stopped.
bool finishWatchedCall(lua_State* L);

inline void beginWatchedCall() { ++watchedCalls.serial; }

// True when the watcher stopped the call of L that has just returned.
inline bool endWatchedCall(lua_State* L) { return watchedCalls.ticked && finishWatchedCall(L); }
