// The libraries that a model's Lua code sees, made safe for model files from others.
//
// Models get Lua's base, table, string and math libraries without what could reach the
// user's files or the program's memory, or crash or freeze the program:
// - no file access: dofile and loadfile are removed;
// - no binary chunks: load and loadstring refuse text that starts with the binary
//   signature "\27" (a crafted chunk reads and writes process memory), and string.dump
//   is removed;
// - no pattern-matcher overflow: string.find, match, gmatch (also under its old name
//   gfind) and gsub refuse a pattern whose matcher would recurse deeper than
//   MaxPatternDepth ("pattern too complex");
// - no matching that Stop cannot end: these four run the matcher of LuaPatterns.h, which
//   lets the long-call watch look in while it works;
// - string.rep fails at once with a memory error when its result cannot fit in the
//   memory budget, instead of building it a byte at a time for seconds first;
// - no Lua code that the long-call hook cannot stop: newproxy (the only way to a __gc
//   metamethod, which runs with hooks off) is removed, xpcall runs its message handler
//   after the error has unwound, with hooks on, and coroutines carry the hook from
//   their creation (coroutine.create and wrap);
// - no compiling that Stop cannot end: load and loadstring compile through
//   loadWatchedText.
#pragma once

#include <cstddef>

struct lua_State;

// Deeper recursion than this in a pattern is refused (later Lua versions use the same).
constexpr int MaxPatternDepth = 200;

// The matcher's deepest recursion for a pattern, at most: one level per capture
// bracket and per quantified item. Stops counting past MaxPatternDepth.
int patternDepth(const char* pattern, std::size_t length);

// Loads Lua source text as luaL_loadbuffer does, but hands it to the parser in small
// slices with a look of the long-call watch before each (longCallCheckpoint): Lua 5.1's
// parser takes time quadratic in the length of some constructs (a chain of "or", a run
// of "elseif"), seconds for a few hundred kilobytes and hours for megabytes, without
// running a Lua instruction. Inside a watched call a stop raises its Lua error here.
int loadWatchedText(lua_State* L, const char* text, std::size_t length, const char* name);

// Opens the safe libraries in a new state and reserves stack room for `stackRoom`
// values, all inside a protected call. Returns the Lua status (0, or 4 when memory ran
// out).
int openSandboxedLibraries(lua_State* L, int stackRoom);
