// The Lua state that holds the model function `model`.
#pragma once

#include "platform/OneBased.h"

struct ModelState;

// The texts shown when the model chunk fails to load or to run, by Lua status 1..6.
extern const OneBased<const char*, 6> LoadErrorTexts;

// Replaces LuaState by a fresh Lua 5.1 state with the base, table, string and math
// libraries (no file access: dofile and loadfile are removed), loads ModelChunk as
// "modelbuffer" and runs it, which defines `model`. LuaStatus receives the status of the
// load, or of the run; a failure shows its LoadErrorTexts entry in an error box and
// leaves a state in which `model` may be missing. Exactly one state is alive afterwards.
void CreateLuaModel(ModelState& s);
