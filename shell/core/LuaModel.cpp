// Creating the model's Lua state from the model chunk.
#include "shell/core/LuaModel.h"

extern "C" {
#include <lauxlib.h>
}

#include "platform/core/ErrorBox.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaMemory.h"
#include "shell/core/LuaSandbox.h"
#include "shell/core/ModelState.h"

const OneBased<const char*, 6> LoadErrorTexts = {{
    "Error in code",
    "Error in function/variable name or assignment",
    "Error in syntax",
    "Error in memory",
    "Generic error",
    "Error ",
}};

namespace {

// Room for the largest model call: the function, 200 variables and 200 parameters (the
// results, at most 200, take the same places). Reserved once, so that no model call
// has to grow the stack outside a protected call.
constexpr int ModelStackRoom = 1 + 2 * MaxSlots;

// Fills the registry slots (in a protected call: they allocate).
int fillModelSlots(lua_State* L)
{
    lua_pushliteral(L, "model");
    lua_rawseti(L, LUA_REGISTRYINDEX, ModelNameSlot);
    lua_pushnumber(L, static_cast<int>(ModelCalls::Stateful));
    lua_rawseti(L, LUA_REGISTRYINDEX, ModelCallsSlot);
    lua_pushboolean(L, 0);
    lua_rawseti(L, LUA_REGISTRYINDEX, ReturnsAtItsEndSlot);
    lua_pushboolean(L, 0);
    lua_rawseti(L, LUA_REGISTRYINDEX, BatchesStoppedSlot);
    return 0;
}

void closeLuaModel(ModelState& s)
{
    if (s.LuaState)
        lua_close(s.LuaState);
    s.LuaState = nullptr;
}

void reportFailure(int status)
{
    if (status >= 1 && status <= 6)
        showErrorBox(LoadErrorTexts[status]);
}

// A new state with its libraries, or null with the status of the failure.
lua_State* newModelState(int& status)
{
    lua_State* L = newBudgetedLuaState();
    status = L ? openSandboxedLibraries(L, ModelStackRoom) : LUA_ERRMEM;
    if (status == 0)
        status = lua_cpcall(L, fillModelSlots, nullptr);
    if (status == 0) {
        watchState(L);
        return L;
    }
    if (L)
        lua_close(L);
    return nullptr;
}

}

void CreateLuaModel(ModelState& s)
{
    closeLuaModel(s);
    s.LuaState = newModelState(s.LuaStatus);
    lua_State* L = s.LuaState;
    if (s.LuaStatus == 0) {
        // A long model text may take long to compile, which the watch may stop too.
        beginWatchedCall(L);
        s.LuaStatus = loadWatchedText(L, s.ModelChunk.data(), s.ModelChunk.size(), "modelbuffer");
        if (endWatchedCall(L) && s.LuaStatus != 0) {
            showErrorBox(StoppedCallText);
            return;
        }
    }
    if (s.LuaStatus != 0) {
        reportFailure(s.LuaStatus);
        return;
    }
    // The slots exist already, so these stores allocate nothing.
    const ModelJudgement judgement = judgeModelChunk(L, s.NumVariables + s.NumAuxPlotVars);
    lua_pushnumber(L, static_cast<int>(judgement.calls));
    lua_rawseti(L, LUA_REGISTRYINDEX, ModelCallsSlot);
    lua_pushboolean(L, judgement.returnsAtItsEnd);
    lua_rawseti(L, LUA_REGISTRYINDEX, ReturnsAtItsEndSlot);
    // The chunk's top level may itself run long (or for ever) before it defines `model`.
    beginWatchedCall(L);
    s.LuaStatus = lua_pcall(L, 0, 0, 0);
    if (endWatchedCall(L) && s.LuaStatus != 0)
        showErrorBox(StoppedCallText);
    else
        reportFailure(s.LuaStatus);
    lua_settop(L, 0);
}

ModelCalls judgedModelCalls(const ModelState& s)
{
    if (!s.LuaState)
        return ModelCalls::Stateful;
    lua_rawgeti(s.LuaState, LUA_REGISTRYINDEX, ModelCallsSlot);
    const auto calls = static_cast<ModelCalls>(static_cast<int>(lua_tonumber(s.LuaState, -1)));
    lua_pop(s.LuaState, 1);
    return calls;
}

bool modelReturnsAtItsEnd(const ModelState& s)
{
    if (!s.LuaState)
        return false;
    lua_rawgeti(s.LuaState, LUA_REGISTRYINDEX, ReturnsAtItsEndSlot);
    const bool atItsEnd = lua_toboolean(s.LuaState, -1);
    lua_pop(s.LuaState, 1);
    return atItsEnd;
}
