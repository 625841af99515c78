// Creating the model's Lua state from the model chunk.
#include "shell/model/LuaModel.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "platform/ErrorBox.h"
#include "shell/model/ModelState.h"

const OneBased<const char*, 6> LoadErrorTexts = {{
    "Error in code",
    "Error in function/variable name or assignment",
    "Error in syntax",
    "Error in memory",
    "Generic error",
    "Error ",
}};

namespace {

// Opens the libraries a model may use; returns the first failing status (or 0).
int openModelLibraries(lua_State* L)
{
    const luaL_Reg libraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        if (const int status = lua_pcall(L, 1, 0, 0))
            return status;
    }
    // A model file may come from someone else: it must not read the user's files.
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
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

}

void CreateLuaModel(ModelState& s)
{
    closeLuaModel(s);
    s.LuaState = luaL_newstate();
    if (!s.LuaState) {
        s.LuaStatus = LUA_ERRMEM;
        reportFailure(s.LuaStatus);
        return;
    }
    lua_State* L = s.LuaState;
    s.LuaStatus = openModelLibraries(L);
    if (s.LuaStatus == 0)
        s.LuaStatus = luaL_loadbuffer(L, s.ModelChunk.data(), s.ModelChunk.size(), "modelbuffer");
    if (s.LuaStatus != 0) {
        reportFailure(s.LuaStatus);
        return;
    }
    s.LuaStatus = lua_pcall(L, 0, 0, 0);
    reportFailure(s.LuaStatus);
    lua_settop(L, 0);
    // Room for a model call; each call checks it again, so the answer is not needed.
    lua_checkstack(L, s.NumVariables + s.NumAuxPlotVars + s.NumParameters);
}
