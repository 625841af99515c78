// Opening the model's libraries and the safe replacements of a few of their functions.
#include "shell/core/LuaSandbox.h"

#include <algorithm>
#include <initializer_list>

#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaMemory.h"
#include "shell/core/LuaPatterns.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

constexpr char BinarySignature = '\033';

// The result of load and loadstring: the function, or nil and the message.
int loadResult(lua_State* L, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int refuseBinaryChunk(lua_State* L)
{
    lua_pushnil(L);
    lua_pushliteral(L, "binary chunks are not accepted");
    return 2;
}

// The parser's next slice of text: at most SliceBytes of the rest, after a look of the
// long-call watch.
constexpr std::size_t SliceBytes = 256;

const char* nextSlice(lua_State* L, const char*& rest, std::size_t& left, std::size_t* size)
{
    longCallCheckpoint(L);
    *size = std::min(left, SliceBytes);
    const char* slice = rest;
    rest += *size;
    left -= *size;
    return slice;
}

struct TextSlices {
    const char* rest;
    std::size_t left;
};

const char* readTextSlice(lua_State* L, void* data, std::size_t* size)
{
    auto& text = *static_cast<TextSlices*>(data);
    if (text.left == 0)
        return nullptr;
    return nextSlice(L, text.rest, text.left, size);
}

int safeLoadstring(lua_State* L)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, text);
    if (length > 0 && text[0] == BinarySignature)
        return refuseBinaryChunk(L);
    return loadResult(L, loadWatchedText(L, text, length, name));
}

// What load's reader has of the pieces that the function at index 1 returns: the rest
// of the last one, kept alive in slot 3, still to be handed on in slices.
struct LoadPieces {
    bool first = true;
    const char* rest = nullptr;
    std::size_t left = 0;
};

// The reader of load. Lua decides between text and binary by the first byte of the
// first piece.
const char* readPiece(lua_State* L, void* data, std::size_t* size)
{
    LoadPieces& pieces = *static_cast<LoadPieces*>(data);
    if (pieces.left == 0) {
        luaL_checkstack(L, 2, "too many nested functions");
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            *size = 0;
            return nullptr;
        }
        if (!lua_isstring(L, -1))
            luaL_error(L, "reader function must return a string");
        lua_replace(L, 3);
        pieces.rest = lua_tolstring(L, 3, &pieces.left);
        if (pieces.first && pieces.left > 0 && pieces.rest[0] == BinarySignature)
            luaL_error(L, "binary chunks are not accepted");
        pieces.first = false;
        if (pieces.left == 0) {   // an empty piece ends the chunk
            *size = 0;
            return pieces.rest;
        }
    }
    return nextSlice(L, pieces.rest, pieces.left, size);
}

int safeLoad(lua_State* L)
{
    const char* name = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    LoadPieces pieces;
    return loadResult(L, lua_load(L, readPiece, &pieces, name));
}

// xpcall(f, handler): the handler gets the error after the stack has unwound. Lua would
// call it while the error is raised, which for a stop from the instruction hook means
// with hooks off: an endless handler could then never be stopped. Without the debug
// library a handler cannot see the stack anyway, so models notice no difference.
int safeXpcall(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushvalue(L, 1);
    const int status = lua_pcall(L, 0, LUA_MULTRET, 0);
    if (status == 0) {
        lua_pushboolean(L, 1);
        lua_replace(L, 1);
        lua_remove(L, 2);
        return lua_gettop(L);
    }
    // Like Lua, no handler for a memory error.
    if (status != LUA_ERRMEM) {
        lua_pushvalue(L, 2);
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            lua_pop(L, 1);
            lua_pushliteral(L, "error in error handling");
        }
    }
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

// The function that a guard stands in front of (upvalue 1), called in the guard's call
// frame: its argument errors and messages read as if it had been called directly. The
// library's coroutine functions and the pattern functions use no upvalues of their own.
int callGuarded(lua_State* L) { return lua_tocfunction(L, lua_upvalueindex(1))(L); }

// string.find, match, gmatch and gsub: refuses a too deep pattern at index 2, then runs
// the pattern function.
int guardedPatternFunction(lua_State* L)
{
    // find with its `plain` argument matches no pattern.
    const bool plain = lua_toboolean(L, lua_upvalueindex(2)) && lua_toboolean(L, 4);
    if (!plain && lua_isstring(L, 2)) {
        std::size_t length = 0;
        const char* pattern = lua_tolstring(L, 2, &length);
        if (patternDepth(pattern, length) > MaxPatternDepth)
            return luaL_error(L, "pattern too complex");
    }
    return callGuarded(L);
}

// Whether `times` copies of `length` bytes fit in what the state's memory budget has left.
bool fitsInBudget(lua_State* L, std::size_t length, std::size_t times)
{
    return times <= luaMemoryLeft(L) / length;
}

// string.rep(s, n): a result beyond what the memory budget has left (even once the
// garbage is collected) fails as the library's own function would once memory ran out,
// only at once: a block larger than what is left is asked for, which the budget refuses
// with a memory error. The count is read as the library reads it.
int budgetedRep(lua_State* L)
{
    std::size_t length = 0;
    luaL_checklstring(L, 1, &length);
    const int count = luaL_checkint(L, 2);
    if (length > 0 && count > 0 && !fitsInBudget(L, length, static_cast<std::size_t>(count))) {
        lua_gc(L, LUA_GCCOLLECT, 0);
        if (!fitsInBudget(L, length, static_cast<std::size_t>(count)))
            lua_newuserdata(L, luaMemoryLeft(L) + 1);
    }
    return callGuarded(L);
}

// The string table's `name` := the pattern function behind the depth guard.
void guardPatternFunction(lua_State* L, const char* name, lua_CFunction function, bool hasPlainArgument)
{
    lua_pushcfunction(L, function);
    lua_pushboolean(L, hasPlainArgument);
    lua_pushcclosure(L, guardedPatternFunction, 2);
    lua_setfield(L, -2, name);
}

// The pattern functions of LuaPatterns.h in place of the library's, behind the depth
// guard; also gmatch's old name gfind, where the library is built with it.
void replacePatternFunctions(lua_State* L)
{
    lua_getfield(L, -1, "gfind");
    lua_getfield(L, -2, "gmatch");
    const bool gfindIsGmatch = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    guardPatternFunction(L, "find", patternFind, true);
    guardPatternFunction(L, "match", patternMatch, false);
    guardPatternFunction(L, "gmatch", patternGmatch, false);
    guardPatternFunction(L, "gsub", patternGsub, false);
    if (gfindIsGmatch)
        guardPatternFunction(L, "gfind", patternGmatch, false);
}

// coroutine.create(f): the library's own, then the instruction-count hook on the new
// thread, which a signal could not give it while it runs.
int hookedCreate(lua_State* L)
{
    const int results = callGuarded(L);
    if (lua_State* thread = lua_tothread(L, -1))
        hookCoroutine(thread);
    return results;
}

// The function that coroutine.wrap returns: resumes its coroutine (upvalue 1) through
// the library's resume (upvalue 2) and raises its errors with the caller's position, as
// the library's own wrapper does.
int resumeWrapped(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int results = lua_tocfunction(L, lua_upvalueindex(2))(L);
    if (lua_toboolean(L, -results))
        return results - 1;
    if (lua_isstring(L, -1)) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

// coroutine.wrap(f): a hooked coroutine (through the library's create, upvalue 1) behind
// resumeWrapped.
int hookedWrap(lua_State* L)
{
    hookedCreate(L);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushcclosure(L, resumeWrapped, 2);
    return 1;
}

// Coroutines are made through hookedCreate and hookedWrap.
void hookCoroutines(lua_State* L)
{
    lua_getglobal(L, LUA_COLIBNAME);
    lua_getfield(L, -1, "create");
    lua_getfield(L, -2, "resume");
    lua_pushcclosure(L, hookedWrap, 2);
    lua_setfield(L, -2, "wrap");
    lua_getfield(L, -1, "create");
    lua_pushcclosure(L, hookedCreate, 1);
    lua_setfield(L, -2, "create");
    lua_pop(L, 1);
}

struct Setup {
    int stackRoom;
};

int setUp(lua_State* L)
{
    const Setup& setup = *static_cast<const Setup*>(lua_touserdata(L, 1));
    const luaL_Reg libraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    for (const char* name : {"dofile", "loadfile", "newproxy"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_register(L, "load", safeLoad);
    lua_register(L, "loadstring", safeLoadstring);
    lua_register(L, "xpcall", safeXpcall);
    hookCoroutines(L);

    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    replacePatternFunctions(L);
    lua_getfield(L, -1, "rep");
    lua_pushcclosure(L, budgetedRep, 1);
    lua_setfield(L, -2, "rep");
    lua_pop(L, 1);

    // Grows the stack here, where running short of memory is a status and not the end
    // of the program; the caller then only marks the room as its own.
    luaL_checkstack(L, setup.stackRoom, "too many model values");
    return 0;
}

}

int patternDepth(const char* pattern, std::size_t length)
{
    // Counts every character that can open a level of the matcher's recursion: "(" and
    // ")" (captures) and the quantifiers. An escaped character counts as nothing; one
    // inside a set or in a %b pair may be counted although it opens nothing, which only
    // errs on the safe side.
    int depth = 1;
    for (std::size_t i = 0; i < length; ++i) {
        switch (pattern[i]) {
        case '%':
            ++i;
            break;
        case '(':
        case ')':
        case '?':
        case '*':
        case '+':
        case '-':
            // Nothing more to learn once past the limit (a pattern may be long).
            if (++depth > MaxPatternDepth)
                return depth;
            break;
        default:
            break;
        }
    }
    return depth;
}

int loadWatchedText(lua_State* L, const char* text, std::size_t length, const char* name)
{
    TextSlices slices{text, length};
    return lua_load(L, readTextSlice, &slices, name);
}

int openSandboxedLibraries(lua_State* L, int stackRoom)
{
    Setup setup{stackRoom};
    const int status = lua_cpcall(L, setUp, &setup);
    if (status == 0)
        lua_checkstack(L, stackRoom);
    return status;
}
