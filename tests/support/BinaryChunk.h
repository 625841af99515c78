// A real Lua 5.1 binary chunk, as a crafted one would start, written as a Lua string
// literal for model texts.
#pragma once

#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

// The literal of a chunk compiled from `source` in a plain state (it starts with "\27").
inline std::string binaryChunkLiteral(const char* source)
{
    lua_State* L = luaL_newstate();
    luaL_loadstring(L, source);
    std::string bytes;
    lua_dump(
        L,
        [](lua_State*, const void* piece, std::size_t size, void* data) {
            static_cast<std::string*>(data)->append(static_cast<const char*>(piece), size);
            return 0;
        },
        &bytes);
    lua_close(L);
    std::string literal = "\"";
    for (unsigned char c : bytes)
        literal += "\\" + std::to_string(c);
    return literal + "\"";
}
