/*
 * Holds the program's one model state and resets it in place, so references obtained from state()
 * stay valid across a reset.
 */
#include "shell/ModelState.h"

extern "C" {
#include <lua.h>
}

ModelState::ModelState()
{
    CycleColors.fill(WinBlue);
    CycleColors[1] = WinRed;
}

void ModelState::setTempDir(const std::string& folder)
{
    TempDir = folder;
    for (int i = 1; i <= 5; ++i)
        SeriesTempFile[i] = TempDir + "merviks" + std::to_string(i) + ".tmp";
    GnuplotScriptFile = TempDir + "mervikgp.tmp";
}

ModelState& state()
{
    static ModelState instance;
    return instance;
}

void resetModelState()
{
    ModelState& s = state();
    // Closed before the assignment below overwrites the pointer to it.
    if (s.LuaState)
        lua_close(s.LuaState);
    s = ModelState();
}
