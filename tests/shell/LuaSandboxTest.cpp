// What a model's Lua code may do: no binary chunks, no pattern-matcher overflow, no
// __gc metamethods, xpcall as models use it, a memory budget, and no Lua error outside
// a protected call.
#include <gtest/gtest.h>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "BinaryChunk.h"
#include "CoreModelTest.h"
#include "shell/core/LuaMemory.h"
#include "shell/core/LuaSandbox.h"

namespace {

// Runs Lua snippets inside a loaded model's state and checks the limits put on them, then checks
// the memory budget on states made directly. Most tests call load() first, because run() and
// value() work in model.LuaState; globals set by one run() stay there for later value() calls.
// Other tests go through step() and look at the message boxes, the abort flag and the state
// vector. The comparison test puts the same lines through a plain Lua state and expects equal
// results, errors included.
class LuaSandboxTest : public CoreModelTest {
protected:
    // Runs Lua code in the model's state; the error message, or "" when it ran.
    std::string run(const std::string& code)
    {
        lua_State* L = model.LuaState;
        std::string message;
        // The call is made only if the code compiled. Either failure leaves its message on top of
        // the stack, and the copy is taken before the stack is cleared.
        if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 0, 0) != 0)
            message = lua_tostring(L, -1);
        lua_settop(L, 0);
        return message;
    }
    // The value of a Lua expression in the model's state, as text.
    std::string value(const std::string& expression)
    {
        lua_State* L = model.LuaState;
        // tostring() makes nil and Booleans readable as text and uses only its first argument, so
        // an expression with several results is judged by the first. Use select() to reach a later
        // one.
        const std::string code = "return tostring(" + expression + ")";
        EXPECT_EQ(luaL_loadbuffer(L, code.data(), code.size(), "test"), 0);
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
        const std::string text = lua_tostring(L, -1);
        lua_settop(L, 0);
        return text;
    }
};

TEST_F(LuaSandboxTest, BinaryChunksAreRefusedAndTextStillLoads)
{
    load("x=0", "", "", "x = x");
    const std::string chunk = binaryChunkLiteral("return 42");
    // Checks the test's own input: the literal has to begin with the escape for byte 27, the first
    // byte of Lua's binary chunk signature, or the refusals below would prove nothing.
    ASSERT_EQ(chunk.rfind("\"\\27", 0), 0u);
    EXPECT_EQ(run("f, e = loadstring(" + chunk + ")"), "");
    // The refusal is returned as nil plus a message and is not raised, which is why run() above
    // gave "".
    EXPECT_EQ(value("f"), "nil");
    EXPECT_EQ(value("e"), "binary chunks are not accepted");
    // load takes the chunk in pieces; the first one decides.
    EXPECT_EQ(run("local pieces = {string.sub(" + chunk + ", 1, 1), string.sub(" + chunk
                  + ", 2)}\nlocal i = 0\nf, e = load(function() i = i + 1 return pieces[i] end)"),
              "");
    EXPECT_EQ(value("f"), "nil");
    EXPECT_NE(value("e").find("binary chunks are not accepted"), std::string::npos) << value("e");
    // Without string.dump, model code cannot turn its own functions into a binary chunk.
    EXPECT_EQ(value("string.dump"), "nil");

    EXPECT_EQ(value("loadstring('return 6 * 7')()"), "42");
    // The second argument still names the chunk, so it shows up in the syntax error.
    EXPECT_EQ(value("select(2, loadstring('return +', 'piece'))").rfind("[string \"piece\"]:1:", 0), 0u);
    EXPECT_EQ(run("local parts = {'return ', '6 ', '* 7'}\nlocal i = 0\n"
                  "g = load(function() i = i + 1 return parts[i] end)"),
              "");
    EXPECT_EQ(value("g()"), "42");
    EXPECT_NE(value("select(2, load(function() return {} end))").find("reader function must return a string"),
              std::string::npos);
}

TEST_F(LuaSandboxTest, TooDeepPatternsRaiseAnErrorInsteadOfOverflowingTheStack)
{
    load("x=0", "", "", "x = x");
    // Without the limit this pattern overflows the C stack and ends the program.
    const std::string crash = "string.match(string.rep('a', 200000), string.rep('a?', 200000))";
    // The calls cover each matching function, and the last one goes through the string metatable.
    // The gmatch and gfind calls have no loop around them, so the error must come when the
    // iterator is made and not at its first match.
    for (const std::string& call : {crash, std::string("string.find(string.rep('a', 300), string.rep('(', 201))"),
                                    std::string("string.gsub('aaa', string.rep('a-', 300), '')"),
                                    std::string("string.gmatch('aaa', string.rep('a*', 300))"),
                                    std::string("string.gfind('aaa', string.rep('a*', 300))"),
                                    std::string("('aaa'):match(string.rep('a+', 300))")}) {
        const std::string message = run(call);
        EXPECT_NE(message.find("pattern too complex"), std::string::npos) << call << ": " << message;
    }
    // Patterns up to the limit, escaped characters and plain searches work as before.
    EXPECT_EQ(value("string.match(string.rep('a', 199), string.rep('a?', 199))"), std::string(199, 'a'));
    // An escaped character adds no depth, so 500 of them pass. Only the start position is
    // compared, since value() drops the end.
    EXPECT_EQ(value("string.find(string.rep('-', 500), string.rep('%-', 500))"), "1");
    // The final `true` asks for a plain search, where `?` is an ordinary character; read as a
    // pattern, the 500 quantifiers would be far over the limit.
    EXPECT_EQ(value("string.find('x' .. string.rep('?', 500), string.rep('?', 500), 1, true)"), "2");
    EXPECT_EQ(value("(string.gsub('hello world', '(o)', '[%1]'))"), "hell[o] w[o]rld");
    EXPECT_EQ(value("select(2, string.find('key = value', '(%w+)%s*=%s*(%w+)'))"), "11");
    EXPECT_EQ(run("n = 0 for w in string.gmatch('one two three', '%a+') do n = n + 1 end"), "");
    EXPECT_EQ(value("n"), "3");
}

TEST_F(LuaSandboxTest, PatternDepthCountsCapturesAndQuantifiersOnly)
{
    struct Case {
        const char* pattern;
        int depth;
    };
    // Depth starts at 1 and grows by one for each quantifier or parenthesis: "a?b*c+d-" gives 1 +
    // 4 = 5. An escape hides the character after it. The count doesn't parse sets or %b, so `*`
    // inside "[%-*]" adds one and the two parentheses of "%b()" add two.
    for (const Case c : {Case{"abc", 1}, Case{"a?b*c+d-", 5}, Case{"(a)(b)", 5}, Case{"%?%*%(%)%%", 1},
                         Case{"[%-*]", 2}, Case{"%b()", 3}, Case{"%", 1}}) {
        const std::string pattern = c.pattern;
        EXPECT_EQ(patternDepth(pattern.data(), pattern.size()), c.depth) << c.pattern;
    }
    const std::string deep(100000, '*');
    // The result is capped just above the limit: 100000 quantifiers don't give 100001.
    EXPECT_EQ(patternDepth(deep.data(), deep.size()), MaxPatternDepth + 1);
}

TEST_F(LuaSandboxTest, NoGcMetamethodsAndXpcallAsBefore)
{
    load("x=0", "", "", "x = x");
    // newproxy would give Lua code a userdata with a metatable, and with it a place for __gc.
    EXPECT_EQ(value("newproxy"), "nil");
    // Three values: the status `true` and the function's two results.
    EXPECT_EQ(value("select('#', xpcall(function() return 1, 2 end, print))"), "3");
    EXPECT_EQ(value("select(2, xpcall(function() return 1, 2 end, print))"), "1");
    EXPECT_EQ(value("select(2, xpcall(function() error('boom', 0) end, function(m) return 'handled ' .. m end))"),
              "handled boom");
    EXPECT_EQ(value("select(2, xpcall(function() error('boom', 0) end, function(m) error('again') end))"),
              "error in error handling");
    // A handler that cannot be called makes xpcall return false; a missing one, on the next line,
    // is an argument error that xpcall raises itself.
    EXPECT_EQ(value("(xpcall(function() error('boom') end, 42))"), "false");
    EXPECT_NE(run("xpcall(function() end)").find("bad argument #2 to 'xpcall'"), std::string::npos);
}

TEST_F(LuaSandboxTest, GuardedFunctionsBehaveAsTheLibrarysOwn)
{
    // Each line's result in the model's state and in a state with Lua's own libraries.
    const char* const lines[] = {
        "return select(2, pcall(string.find))",
        "return select(2, pcall(string.gsub, 'x', '%'))",
        "string.gsub('x', 'x', {})\nreturn (string.gsub('abc', '%w', {a = 1, b = true}))",
        "return select(2, pcall(string.rep, 'x'))",
        "return string.rep('ab', 3) .. #string.rep('', 1e9)",
        "return select(2, pcall(string.gmatch, 'x'))",
        "local n = 0 for a, b in string.gmatch('k=v, x=y', '(%w+)=(%w+)') do n = n + #a + #b end return n",
        "local n = 0 for a in string.gfind('one two', '%a+') do n = n + #a end return n",
        "return select(2, pcall(loadstring, nil))",
        "return select(2, pcall(load, 'text'))",
        "local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end)\n"
        "return table.concat({co(1), co(5)}, ' ')",
        "local co = coroutine.wrap(function() end) co() return select(2, pcall(co))",
        "return select(2, pcall(coroutine.wrap(function() error('boom') end)))",
        "return select(2, pcall(coroutine.wrap(function() error({}) end)))",
        "local co = coroutine.create(function(...) return select('#', ...), coroutine.yield() end)\n"
        "return table.concat({tostring(coroutine.resume(co, 1, 2, 3)), coroutine.status(co)}, ' ')",
        "return type(coroutine.create(print))",
        "return select(2, pcall(coroutine.wrap, 42))",
        "return select(2, pcall(coroutine.create))",
    };
    load("x=0", "", "", "x = x");
    lua_State* own = luaL_newstate();
    luaL_openlibs(own);
    for (const char* line : lines) {
        std::string results[2];
        lua_State* states[2] = {model.LuaState, own};
        for (int i = 0; i < 2; ++i) {
            lua_State* L = states[i];
            const int status = luaL_loadstring(L, line) != 0 ? 1 : lua_pcall(L, 0, 1, 0);
            // The status in front keeps an error message apart from an equal returned string.
            // Values that are neither strings nor numbers are compared by type name, because their
            // addresses differ between the two states.
            results[i] = std::to_string(status) + ": " + (lua_isstring(L, -1) ? lua_tostring(L, -1) : luaL_typename(L, -1));
            lua_settop(L, 0);
        }
        EXPECT_EQ(results[0], results[1]) << line;
    }
    lua_close(own);
}

TEST_F(LuaSandboxTest, TheMemoryBudgetRefusesWhatWouldPassIt)
{
    // The minimum equals the budget only if the budget is at most 1 GiB, so this checks the upper
    // bound; the next line checks the lower one, 64 MiB.
    EXPECT_EQ(defaultLuaMemoryBudget(), std::min<std::size_t>(std::size_t{1} << 30, defaultLuaMemoryBudget()));
    EXPECT_GE(defaultLuaMemoryBudget(), std::size_t{64} << 20);

    // Three ways to run out: one huge string, a table that grows step by step, and a string that
    // doubles. The first asks for 2^30 bytes, as much as the largest budget allows for the entire
    // state.
    for (const char* text : {"local s = string.rep('x', 2^30)", "local t = {} local i = 0 while true do i = i + 1 t[i] = i end",
                             "local s = 'x' while true do s = s .. s end"}) {
        TStateVector v = load("x=0.5", "", "", text);
        boxes.clear();
        step(v);
        EXPECT_EQ(boxes, std::vector<std::string>{"Error in memory"}) << text;
        EXPECT_TRUE(model.ComputationAborted) << text;
        EXPECT_EQ(v[1], 0.5L) << text;
        // The rebuilt state holds only what a new model holds.
        EXPECT_LT(luaMemoryInUse(model.LuaState), std::size_t{1} << 20) << text;
    }
    // string.rep reads its count as an int, as before: 2^32 + 3 copies are 3.
    load("x=0", "", "", "x = #string.rep('ab', 2^32 + 3)");
    TStateVector v = model.InitialValues;
    step(v);
    // Three copies of two characters.
    EXPECT_EQ(v[1], 6);
}

TEST_F(LuaSandboxTest, ASmallBudgetIsKeptToTheByte)
{
    // The count covers states outside this test too, such as the fixture's, so it is compared with
    // its value at the start.
    const int statesBefore = budgetedLuaStates();
    lua_State* L = newBudgetedLuaState(std::size_t{256} << 10);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(budgetedLuaStates(), statesBefore + 1);
    luaL_openlibs(L);
    const auto status = [L](const char* code) {
        const int loaded = luaL_loadstring(L, code);
        return loaded != 0 ? loaded : lua_pcall(L, 0, 0, 0);
    };
    // 300 KiB cannot fit in a budget of 256 KiB. The refused request must not be counted as used,
    // and the state must stay usable for the small string after it.
    EXPECT_EQ(status("local s = string.rep('x', 300 * 1024)"), LUA_ERRMEM);
    EXPECT_LE(luaMemoryInUse(L), std::size_t{256} << 10);
    EXPECT_EQ(status("local s = string.rep('x', 1024)"), 0);
    lua_close(L);
    // Closing the state returned every byte: its budget went with its last block.
    EXPECT_EQ(budgetedLuaStates(), statesBefore);
}

TEST_F(LuaSandboxTest, EachStateHasABudgetOfItsOwn)
{
    const auto status = [](lua_State* L, const char* code) {
        const int loaded = luaL_loadstring(L, code);
        return loaded != 0 ? loaded : lua_pcall(L, 0, 0, 0);
    };
    constexpr std::size_t Budget = std::size_t{2} << 20;
    lua_State* first = newBudgetedLuaState(Budget);
    ASSERT_NE(first, nullptr);
    luaL_openlibs(first);
    // `kept` is a global, so the garbage collector cannot free its 256 KiB to make room later.
    ASSERT_EQ(status(first, "kept = string.rep('x', 256 * 1024)"), 0);
    const std::size_t firstUses = luaMemoryInUse(first);
    // A second state, busy with its own memory, changes nothing of the first's.
    lua_State* second = newBudgetedLuaState(Budget);
    ASSERT_NE(second, nullptr);
    luaL_openlibs(second);
    EXPECT_EQ(status(second, "kept = string.rep('y', 256 * 1024)"), 0);
    EXPECT_EQ(luaMemoryInUse(first), firstUses);
    EXPECT_EQ(luaMemoryLeft(first), Budget - firstUses);
    // 1900 KiB on top of the 256 KiB held by `kept` makes 2156 KiB, more than the 2048 KiB of the
    // budget, although the string alone would fit.
    EXPECT_EQ(status(first, "more = string.rep('z', 1900 * 1024)"), LUA_ERRMEM);
    // Read again here because the failed call may itself have changed the use, for instance by its
    // compiled code; the close of the second state is measured against this value.
    const std::size_t afterRefusal = luaMemoryInUse(first);
    lua_close(second);
    EXPECT_EQ(luaMemoryInUse(first), afterRefusal);
    lua_close(first);
}

TEST_F(LuaSandboxTest, AMetamethodOfTheGlobalsCannotEndTheProgram)
{
    // The second lookup of `model` would run the erroring __index outside any protected
    // call, and Lua would end the program.
    TStateVector v = load("x=1", "", "", "setmetatable(_G, {__index = function() error('boom') end})\r\nmodel = nil\r\nx = x + 1");
    // The first step succeeds: `model` has already been looked up when its body removes it.
    step(v);
    EXPECT_EQ(v[1], 2);
    EXPECT_TRUE(boxes.empty());
    step(v);
    // Now the global is absent, so the lookup runs __index. Its error becomes an ordinary failed
    // step, and x stays at 2.
    EXPECT_EQ(boxes, std::vector<std::string>{"Error in variable/function name"});
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_EQ(v[1], 2);
    // The rebuilt state runs the model again.
    model.ComputationAborted = false;
    // `model` exists again in the rebuilt state, and the step goes on from the kept value: 2 + 1 =
    // 3.
    step(v);
    EXPECT_EQ(v[1], 3);
    EXPECT_FALSE(model.ComputationAborted);
}

}
