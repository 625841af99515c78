// string.find, match, gmatch and gsub for the model's Lua code: Lua 5.1's own pattern
// matching, step for step, which now and then lets the watch for long calls look in.
//
// The library's matcher runs in C without executing a Lua instruction, so the
// instruction-count hook never sees it: a pattern that backtracks exponentially, such as
// string.rep('a?', 40) .. string.rep('a', 40) against forty a's, would run for hours
// with no offer of Stop and the program frozen. These functions give the same results,
// errors and messages as the library's and call longCallCheckpoint every few thousand
// steps of matching.
#pragma once

struct lua_State;

int patternFind(lua_State* L);
int patternMatch(lua_State* L);
int patternGmatch(lua_State* L);
int patternGsub(lua_State* L);
