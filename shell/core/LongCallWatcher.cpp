// The timer signal that notices a long call, the instruction-count hook that lets the
// watcher see it, and stopping it.
#include "shell/core/LongCallWatcher.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <unistd.h>

extern "C" {
#include <lua.h>
}

#include "platform/core/FpFaults.h"

#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

thread_local WatchedCalls watchedCalls;

namespace {

using Clock = std::chrono::steady_clock;

// About a hundredth of a millisecond of plain Lua code between two visits of the hook.
constexpr int InstructionsPerCheck = 1000;
// The rhythm of the timer signal, and of the watcher's ticks.
constexpr long TickNanoseconds = 5'000'000;
constexpr Clock::duration TickInterval = std::chrono::nanoseconds(TickNanoseconds);

// Everything here is the thread's own: each thread that runs model code (the GUI
// thread, a basin image's workers) has its watcher, its watch and its timer, and
// shares none of them, so calls on different threads never write the same memory.
thread_local LongCallWatcher* currentWatcher = nullptr;

// What the hook knows of the running call (in a batch: of its running step).
thread_local std::uint32_t seenSerial = 0;
thread_local lua_Number seenStep = 0;
thread_local Clock::time_point callSeenAt;
thread_local Clock::time_point lastTick;

// The thread's timer, made with its first model state; without one, every state is
// hooked for good (each Lua instruction then pays Lua's count test).
enum class Timer { NotMade, Made, Unavailable };
thread_local Timer timer = Timer::NotMade;
thread_local timer_t watchTimer;
thread_local std::uint32_t serialAtLastSignal = 0;

// Deletes the thread's timer when the thread ends (the signal handler never touches
// this, only the plain variables above).
struct TimerOfThisThread {
    ~TimerOfThisThread()
    {
        if (timer == Timer::Made)
            timer_delete(watchTimer);
    }
};
thread_local TimerOfThisThread timerOfThisThread;

void countHook(lua_State* L, lua_Debug*);

void setTimer(long nanoseconds)
{
    itimerspec period{};
    period.it_interval.tv_nsec = nanoseconds;
    period.it_value.tv_nsec = nanoseconds;
    timer_settime(watchTimer, 0, &period, nullptr);
}

// Runs on the thread of the timer between two of its instructions: only plain loads and
// stores, lua_sethook (which Lua allows here) and timer_settime.
void onTimerSignal(int)
{
    const int savedErrno = errno;
    WatchedCalls& w = watchedCalls;
    const std::uint32_t serial = w.serial.load(std::memory_order_relaxed);
    const bool sameAsLastTime = serial == serialAtLastSignal;
    serialAtLastSignal = serial;
    if (w.inCall.load(std::memory_order_relaxed)) {
        // Still the call of the last signal: it has run a whole period.
        if (sameAsLastTime && !w.watched.load(std::memory_order_relaxed)) {
            w.watched.store(true, std::memory_order_relaxed);
            lua_sethook(w.state.load(std::memory_order_relaxed), countHook, LUA_MASKCOUNT, InstructionsPerCheck);
        }
    } else if (sameAsLastTime) {
        // No call for a whole period: rest until the next one.
        setTimer(0);
        w.timerRunning.store(false, std::memory_order_relaxed);
    }
    errno = savedErrno;
}

bool makeTimer()
{
    struct sigaction action {};
    action.sa_handler = onTimerSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGRTMIN;
    event.sigev_notify_thread_id = gettid();
    return sigaction(SIGRTMIN, &action, nullptr) == 0 && timer_create(CLOCK_MONOTONIC, &event, &watchTimer) == 0;
}

// Fails the running call. Every instruction of the thread (and of the state's main
// thread, which is running the call) from now on raises again, so a model that catches
// the error with pcall cannot go on.
[[noreturn]] void raiseStop(lua_State* L)
{
    WatchedCalls& w = watchedCalls;
    w.watched.store(true, std::memory_order_relaxed);
    lua_sethook(L, countHook, LUA_MASKCOUNT, 1);
    if (lua_State* main = w.state.load(std::memory_order_relaxed); main && main != L)
        lua_sethook(main, countHook, LUA_MASKCOUNT, 1);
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

// The step that the batch code of L's call is at, read from the outermost function (the
// batch code): its step counter; a negative value when it cannot be read.
lua_Number batchStep(lua_State* L, int stepLocal)
{
    lua_Debug frame;
    int level = 0;
    while (lua_getstack(L, level + 1, &frame))
        ++level;
    if (!lua_getstack(L, level, &frame))
        return -1;
    const char* name = lua_getlocal(L, &frame, stepLocal);
    if (!name)
        return -1;
    const lua_Number step =
        std::strcmp(name, BatchStepName) == 0 && lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1;
    lua_pop(L, 1);
    return step;
}

// The hook in a batch. A step that moves on lets the batch run without the hook again
// (the timer hooks it anew after two quiet ticks); one that has run for a tick ends it.
void batchHook(lua_State* L, WatchedCalls& w)
{
    const Clock::time_point now = Clock::now();
    const std::uint32_t serial = w.serial.load(std::memory_order_relaxed);
    const lua_Number step = batchStep(L, w.batchStepLocal);
    if (seenSerial != serial || step != seenStep) {
        const bool movedOn = seenSerial == serial;
        seenSerial = serial;
        seenStep = step;
        callSeenAt = now;
        if (movedOn && timer == Timer::Made) {
            lua_sethook(L, nullptr, 0, 0);
            w.watched.store(false, std::memory_order_relaxed);
            w.serial.store(serial + 1, std::memory_order_relaxed);
        }
        return;
    }
    if (step >= 0 && now - callSeenAt < TickInterval)
        return;
    w.batchStepRanLong = true;
    lua_pushliteral(L, "a step of the batch ran long");
    lua_error(L);
}

void countHook(lua_State* L, lua_Debug*)
{
    WatchedCalls& w = watchedCalls;
    if (w.stopping)
        raiseStop(L);
    if (w.batchStepLocal != 0 && w.inCall.load(std::memory_order_relaxed)) {
        batchHook(L, w);
        return;
    }
    // A coroutine's hook also visits calls that are not running long.
    if (!w.inCall.load(std::memory_order_relaxed))
        return;
    const Clock::time_point now = Clock::now();
    const std::uint32_t serial = w.serial.load(std::memory_order_relaxed);
    if (seenSerial != serial) {
        seenSerial = serial;
        callSeenAt = lastTick = now;
        return;
    }
    if (!currentWatcher || now - lastTick < TickInterval)
        return;
    lastTick = now;
    w.watched.store(true, std::memory_order_relaxed);
    w.ticked = true;
    if (watcherStops(now - callSeenAt)) {
        w.stopping = true;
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

void watchState(lua_State* L)
{
    if (timer == Timer::NotMade) {
        timer = makeTimer() ? Timer::Made : Timer::Unavailable;
        // A thread-local object is made at its first use: from now on, the end of the
        // thread deletes the timer.
        static_cast<void>(&timerOfThisThread);
    }
    if (timer == Timer::Unavailable) {
        watchedCalls.timerRunning.store(true, std::memory_order_relaxed);
        lua_sethook(L, countHook, LUA_MASKCOUNT, InstructionsPerCheck);
    }
}

void hookCoroutine(lua_State* thread) { lua_sethook(thread, countHook, LUA_MASKCOUNT, InstructionsPerCheck); }

void longCallCheckpoint(lua_State* L)
{
    // The hook is set on the running thread once the timer has seen its call run long
    // (and on a coroutine from its creation).
    if (lua_gethook(L) == countHook)
        countHook(L, nullptr);
}

void startWatchTimer()
{
    if (timer != Timer::Made)
        return;
    watchedCalls.timerRunning.store(true, std::memory_order_relaxed);
    setTimer(TickNanoseconds);
}

bool finishWatchedCall(lua_State* L)
{
    WatchedCalls& w = watchedCalls;
    w.watched.store(false, std::memory_order_relaxed);
    const bool stopped = w.stopping;
    const bool ticked = w.ticked;
    w.stopping = false;
    w.ticked = false;
    // The main thread runs without the hook again (or at the ordinary rhythm, when there
    // is no timer to hook it).
    if (timer == Timer::Unavailable)
        lua_sethook(L, countHook, LUA_MASKCOUNT, InstructionsPerCheck);
    else
        lua_sethook(L, nullptr, 0, 0);
    if (ticked && currentWatcher) {
        const FpFaultsKept modelFlags;
        try {
            currentWatcher->callEnded();
        } catch (...) {
            // The call is over; what the watcher failed to tidy is its own affair.
        }
    }
    return stopped;
}
