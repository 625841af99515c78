// Whether a model's calls are stateless: each call's results depend on its arguments
// alone, and no call leaves anything that a later call, or the user, could notice.
//
// The model step may then run many steps in one Lua call and, should that call fail,
// make the same steps again one by one from where it began (see StepBatch.h): neither
// the repeated calls nor the steps after a failure that the batch made in vain can be
// told from the single steps. The test reads the compiled chunk (Lua 5.1 bytecode) and
// accepts a model only when it is sure:
// - the chunk does nothing but define `model` (a model text that ends the function
//   early and adds code of its own is refused);
// - `model` makes no closure and no table, writes no table and no upvalue, and reads
//   tables only by constant keys (no computed way to a library function);
// - no constant names a function with effects or a way around these rules (print, the
//   random generator, the garbage collector, metatables, environments, raw access,
//   iteration, loading code, protected calls, coroutines, the table library, the
//   globals table `_G`, tostring with its addresses);
// - it never names `model` (a call that recurses may meet the limit of nested calls,
//   which a state that met it once before draws elsewhere) and makes no string without
//   bound (no concatenation, no string.rep, gsub or format): a call that could fill the
//   memory budget would fail or not by the garbage that the calls before it left;
// - every global it writes is written in the function's entry block, before any read
//   of that name: such a global is scratch (an auxiliary plot variable, a temporary
//   such as x1 = ...), whose value at the start of a call is never read. A global read
//   before it is written (a counter) keeps the model stateful.
//
// A stateless model may also be found to return numbers only: its code runs straight
// through to a return of all its results, and every value it returns comes from
// arithmetic on its arguments, number constants and such values (also through scratch
// globals). Its results then need no conversion on their way from one call to the next.
#pragma once

#include <string>

struct lua_State;

enum class ModelCalls {
    Stateful,           // calls may depend on earlier ones, or have effects
    Stateless,
    StatelessNumbers,   // stateless, and every result a number
};

struct ModelJudgement {
    ModelCalls calls = ModelCalls::Stateful;
    // `model` returns only at its end, with all its results (no return of the model text's
    // own): its text may run in place of a call of `model`.
    bool returnsAtItsEnd = false;
};

// Judges the function at the top of L's stack (the loaded, not yet run, model chunk),
// whose `model` is to return `results` values.
ModelJudgement judgeModelChunk(lua_State* L, int results);

// Appends the compiled bytes of the Lua function at the top of L's stack to bytes;
// false when they could not be had (no room, or not a Lua function).
bool dumpLuaFunction(lua_State* L, std::string& bytes);
