// The shared model state: its start values, its temporary files and its name lists.
#include "shell/core/ModelState.h"

#include <algorithm>

extern "C" {
#include <lua.h>
}

ModelState::ModelState()
{
    // Filling first matters: in the other order slot 1 would end up blue.
    CycleColors.fill(WinBlue);
    CycleColors[1] = WinRed;
}

// Stores finished names, so assigning TempDir directly would leave them on the old folder.
void ModelState::setTempDir(const std::string& folder)
{
    TempDir = folder;
    for (int i = 1; i <= 5; ++i)
        SeriesTempFile[i] = TempDir + "merviks" + std::to_string(i) + ".tmp";
    GnuplotScriptFile = TempDir + "mervikgp.tmp";
}

namespace {

std::vector<std::string> namesOf(const NameTable& names, int count)
{
    std::vector<std::string> listed;
    // A count of 203 lists slots 1 to 200; a negative one lists none.
    for (int slot = 1; slot <= std::clamp(count, 0, MaxSlots); ++slot)
        listed.push_back(names[slot]);
    return listed;
}

}

std::vector<std::string> variableNames(const ModelState& s, bool withPlotVariables)
{
    return namesOf(s.VariableNames, s.NumVariables + (withPlotVariables ? s.NumAuxPlotVars : 0));
}

std::vector<std::string> parameterNames(const ModelState& s) { return namesOf(s.ParameterNames, s.NumParameters); }

ModelState& state()
{
    static ModelState instance;
    return instance;
}

void resetModelState()
{
    ModelState& s = state();
    // Must come before the assignment, which overwrites the pointer with null and would leak the
    // Lua state.
    if (s.LuaState)
        lua_close(s.LuaState);
    s = ModelState();
}
