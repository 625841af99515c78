// The Lua state that holds the model function `model`.
#pragma once

extern "C" {
#include <lua.h>
}

#include "platform/core/OneBased.h"
#include "shell/core/StatelessModel.h"

struct ModelState;

// The texts shown when the model chunk fails to load or to run, by Lua status 1..6.
extern const OneBased<const char*, 6> LoadErrorTexts;

// Replaces LuaState by a fresh Lua 5.1 state with the model's libraries (see
// LuaSandbox.h), a memory budget (LuaMemory.h) and the watch for long calls
// (LongCallWatcher.h), loads ModelChunk as "modelbuffer", notes how its calls are
// judged (StatelessModel.h) and runs the chunk, which defines `model`. LuaStatus
// receives the status of the load, or of the run; a failure shows its LoadErrorTexts
// entry (StoppedCallText for a load or run that the user stopped) in an error box and
// leaves a state in which `model` may be missing, or no state at all when memory ran
// out while it was set up. Exactly one state of s is alive afterwards, at most.
void CreateLuaModel(ModelState& s);

// Slots of a model state's registry (integer keys, which nothing else there uses).
constexpr int ModelNameSlot = 1;         // the string "model"
constexpr int ModelCallsSlot = 2;        // how the model's calls are judged (StatelessModel.h)
constexpr int ReturnsAtItsEndSlot = 3;   // true when `model` returns only at its end
constexpr int BatchesStoppedSlot = 4;    // true once its step batches have stopped
constexpr int FirstBatchSlot = 5;        // from here on: the step batches' own

// How the model that s holds is judged: Stateful (and not returning at its end) without
// a Lua state.
ModelCalls judgedModelCalls(const ModelState& s);
bool modelReturnsAtItsEnd(const ModelState& s);

// Pushes the global `model` of a state that CreateLuaModel made, through a raw read of
// the globals table: no metamethod runs and nothing can fail, so it needs no protected
// call. Pushes nil when there is none. A `model` that the model's code reassigned is the
// one found.
inline void pushModelFunction(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, ModelNameSlot);
    lua_rawget(L, LUA_GLOBALSINDEX);
}
