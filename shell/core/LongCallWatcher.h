// Long calls of the model's Lua code: a watcher sees a call that has run long, keeps the
// user interface alive and may stop the call.
//
// The core knows no window: the program installs a watcher (the progress window), tests
// install their own. Every protected call of model code is bracketed:
//
//     beginWatchedCall(L);
//     const int status = lua_pcall(L, ...);
//     const bool stopped = endWatchedCall(L);
//
// An ordinary call costs the bracket's few stores and nothing inside Lua: a timer signal
// every few milliseconds notices a call that is still the same one as at its last visit
// and only then gives the state an instruction-count hook, through which the watcher
// sees the call (Lua lets a signal handler set a hook). Coroutines carry the hook from
// their creation, since a signal cannot tell which one is running. A stopped call fails
// with a Lua run-time error, which the caller reports with StoppedCallText.
//
// A batch of model steps in one call (StepBatch.h) is bracketed by beginWatchedBatch
// and endWatchedBatch instead. The hook then tells its steps apart by the loop's step
// counter and watches each as a call of its own; a step that runs for a whole tick ends
// the batch at once (without a tick of the watcher), so that the caller can make that
// step again as an ordinary, watched call.
#pragma once

#include <atomic>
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

// Installs this thread's watcher (none: long calls run to their end); returns the
// previous one. Each thread that runs model code has its own.
LongCallWatcher* setLongCallWatcher(LongCallWatcher* watcher);

// Prepares a new model state for watching on this thread, which then uses it alone: the
// thread's first state makes the thread's timer, whose signal goes to this thread.
void watchState(lua_State* L);

// Gives a new thread of the model's state (a coroutine) the instruction-count hook.
void hookCoroutine(lua_State* thread);

// For C code of the model's libraries that may run long without executing a Lua
// instruction (the pattern matcher, LuaPatterns.h), to be called now and then: does what
// the instruction-count hook would do at an instruction now (the watcher's tick, a stop,
// the end of a batch step that ran long), which may raise a Lua error.
void longCallCheckpoint(lua_State* L);

// What the bracket shares with the timer signal and the hook. Each thread has its own,
// which only that thread writes; its timer's signal interrupts that same thread, so
// plain loads and stores in order suffice. Calls do not nest: while the message loop
// runs inside a call, the progress window is application-modal, and nothing that it lets
// through calls the model.
struct WatchedCalls {
    std::atomic<lua_State*> state{nullptr};    // the state of the running call
    std::atomic<std::uint32_t> serial{0};       // counts the bracketed calls
    std::atomic<bool> inCall{false};
    std::atomic<bool> watched{false};           // the hook has looked at the running call
    std::atomic<bool> timerRunning{false};
    bool ticked = false;                        // the watcher has seen the running call
    bool stopping = false;                      // the watcher asked to stop it
    int batchStepLocal = 0;                     // in a batch: how its steps are told apart
    bool batchStepRanLong = false;              // a step of the batch ran for a tick
};
extern thread_local WatchedCalls watchedCalls;

// Starts the timer signal (once per run of calls; it stops itself when calls cease).
void startWatchTimer();
// Ends a call that the hook has looked at; true when the watcher stopped it.
bool finishWatchedCall(lua_State* L);

inline void beginWatchedCall(lua_State* L)
{
    WatchedCalls& w = watchedCalls;
    w.state.store(L, std::memory_order_relaxed);
    w.serial.store(w.serial.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    w.inCall.store(true, std::memory_order_relaxed);
    if (!w.timerRunning.load(std::memory_order_relaxed))
        startWatchTimer();
}

// True when the watcher stopped the call of L that has just returned.
inline bool endWatchedCall(lua_State* L)
{
    WatchedCalls& w = watchedCalls;
    w.inCall.store(false, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return w.watched.load(std::memory_order_relaxed) && finishWatchedCall(L);
}

// The name of a batch's step counter.
inline constexpr const char* BatchStepName = "_batch_i";

// A call of batch code whose step counter (BatchStepName) is local number `stepLocal`
// (as lua_getlocal counts) of the outermost function.
inline void beginWatchedBatch(lua_State* L, int stepLocal)
{
    watchedCalls.batchStepLocal = stepLocal;
    beginWatchedCall(L);
}

// True when the batch that has just returned was ended because a step ran long.
inline bool endWatchedBatch(lua_State* L)
{
    endWatchedCall(L);
    WatchedCalls& w = watchedCalls;
    w.batchStepLocal = 0;
    const bool ranLong = w.batchStepRanLong;
    w.batchStepRanLong = false;
    return ranLong;
}
