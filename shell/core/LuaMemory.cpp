// The counting allocator of the model's Lua state.
#include "shell/core/LuaMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>

extern "C" {
#include <lua.h>
}

namespace {

constexpr std::size_t OneGiB = std::size_t{1} << 30;

// One state's budget, made with the state and freed with its last block (the state's
// own, which Lua frees last when it closes the state).
struct Budget {
    std::size_t limit = 0;
    std::size_t used = 0;
    bool opening = true;   // lua_newstate has not returned: a failure frees it there
};

std::atomic<int> liveBudgets{0};

void release(Budget* b)
{
    delete b;
    --liveBudgets;
}

// Lua's allocator contract: nsize 0 frees; otherwise a null result means the request
// failed. Lua 5.1 treats a failed shrink as a memory error too, so a shrink that the C
// library refuses keeps the old, larger block.
void* allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
    Budget& b = *static_cast<Budget*>(data);
    if (newSize == 0) {
        std::free(block);
        b.used -= oldSize;
        if (block && b.used == 0 && !b.opening)
            release(&b);
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > b.limit - b.used)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (!moved) {
        if (newSize > oldSize)
            return nullptr;
        moved = block;
    }
    b.used = b.used - oldSize + newSize;
    return moved;
}

int panic(lua_State* L)
{
    // Unreachable by design (every call into Lua that can fail is protected); Lua ends
    // the program after this, so at least say why.
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "Lua error outside a protected call: %s\n", message ? message : "(no message)");
    return 0;
}

}

std::size_t defaultLuaMemoryBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return OneGiB;
    return std::min(OneGiB, static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize));
}

lua_State* newBudgetedLuaState(std::size_t limit)
{
    auto* budget = new (std::nothrow) Budget{limit, 0};
    if (!budget)
        return nullptr;
    ++liveBudgets;
    lua_State* L = lua_newstate(allocate, budget);
    if (!L) {
        release(budget);   // whatever the failed state had, it has freed
        return nullptr;
    }
    budget->opening = false;
    lua_atpanic(L, panic);
    return L;
}

namespace {

const Budget& budgetOf(lua_State* L)
{
    void* data = nullptr;
    lua_getallocf(L, &data);
    return *static_cast<const Budget*>(data);
}

}

std::size_t luaMemoryInUse(lua_State* L) { return budgetOf(L).used; }

std::size_t luaMemoryLeft(lua_State* L) { return budgetOf(L).limit - budgetOf(L).used; }

int budgetedLuaStates() { return liveBudgets.load(); }
