// The memory budget of the model's Lua state.
//
// A model text can ask for any amount of memory (string.rep('x', 2^30), a table that
// grows without end). The state allocates through a counting allocator that refuses
// whatever would pass the budget, so the model fails with a Lua memory error (shown as
// "Error in memory") long before the machine runs short.
#pragma once

#include <cstddef>

struct lua_State;

// 1 GiB, or a quarter of the physical memory when that is less.
std::size_t defaultLuaMemoryBudget();

// A new Lua state whose allocations stay within a budget of its own; null when even the
// state itself cannot be allocated. Closing the state returns everything, and the
// budget goes with it. States on different threads share nothing.
lua_State* newBudgetedLuaState(std::size_t budget = defaultLuaMemoryBudget());

// The bytes that a budgeted state holds now, and what its budget has left.
std::size_t luaMemoryInUse(lua_State* L);
std::size_t luaMemoryLeft(lua_State* L);

// The budgeted states alive in the process, for tests: closing one returns its budget.
int budgetedLuaStates();
