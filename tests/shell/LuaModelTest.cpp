// Creating the model's Lua state: libraries, load and run errors, one state at a time.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "CoreModelTest.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"

namespace {

// Builds the model's Lua state from short model texts and checks what CreateLuaModel leaves
// behind: the load status, the message boxes, the available libraries and the closing of the state
// before. create() fills the fixture's model and loads it, and evaluate() then asks questions in
// that same state. The lifetime tests plant a finaliser with markState() and read the shared
// counter closedStates, which they set to zero themselves.
class LuaModelTest : public CoreModelTest {
protected:

    void create(const std::string& modelText)
    {
        applyModelHeader(model, ParseModelHeader("x=0.5", "a=2", ""));
        model.ModelChunk = BuildModelChunk(model, modelText);
        CreateLuaModel(model);
    }

    // Runs a Lua expression in the model's state and returns its Boolean value.
    bool evaluate(const std::string& expression)
    {
        lua_State* L = model.LuaState;
        const std::string code = "return " + expression;
        EXPECT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        const bool value = lua_toboolean(L, -1);
        // Clears the whole stack, including an error message left by a failed load, so such a
        // message has to be read before evaluate() is called.
        lua_settop(L, 0);
        return value;
    }

};

TEST_F(LuaModelTest, DefinesModelWithTheFourLibrariesOnly)
{
    create("x=a*x");
    EXPECT_EQ(model.LuaStatus, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(evaluate("type(model) == 'function'"));
    EXPECT_TRUE(evaluate("type(print) == 'function' and type(table.insert) == 'function'"));
    EXPECT_TRUE(evaluate("type(string.format) == 'function' and type(math.sin) == 'function'"));
    EXPECT_TRUE(evaluate("io == nil and os == nil and package == nil and debug == nil and require == nil"));
    EXPECT_TRUE(evaluate("dofile == nil and loadfile == nil"));
}

TEST_F(LuaModelTest, ASyntaxErrorShowsItsTextAndKeepsTheStatus)
{
    create("x = = 1");
    EXPECT_EQ(model.LuaStatus, 3);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error in syntax"}));
    ASSERT_NE(model.LuaState, nullptr);
    const std::string message = lua_tostring(model.LuaState, -1);
    EXPECT_EQ(message.rfind("[string \"modelbuffer\"]:2:", 0), 0u) << message;
}

TEST_F(LuaModelTest, AnErrorWhileTheChunkRunsShowsTheRunText)
{
    // The leading `end` closes `model` early, so error() runs at the chunk's top level during the
    // load; `function other()` takes the closing `end` that follows the text.
    create("end error('stop') function other()");
    EXPECT_EQ(model.LuaStatus, 2);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error in function/variable name or assignment"}));
}

TEST_F(LuaModelTest, TheLoadErrorTexts)
{
    const std::vector<std::string> texts = {"Error in code", "Error in function/variable name or assignment",
                                            "Error in syntax", "Error in memory", "Generic error", "Error "};
    for (int status = 1; status <= 6; ++status)
        EXPECT_EQ(LoadErrorTexts[status], texts[static_cast<std::size_t>(status - 1)]);
}

int closedStates = 0;

int countClose(lua_State*)
{
    ++closedStates;
    return 0;
}

// Leaves a value in the registry whose finaliser counts the closing of its state.
void markState(lua_State* L)
{
    lua_newuserdata(L, 1);
    lua_newtable(L);
    lua_pushcfunction(L, countClose);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    // The registry reference keeps the userdata reachable, so its finaliser waits for lua_close;
    // luaL_ref also pops it from the stack.
    luaL_ref(L, LUA_REGISTRYINDEX);
}

TEST_F(LuaModelTest, EachNewStateClosesThePreviousOne)
{
    closedStates = 0;
    for (int i = 1; i <= 3; ++i) {
        create("x=a*x");
        markState(model.LuaState);
        // In round 3 the count is 2: the third state is marked but still open.
        EXPECT_EQ(closedStates, i - 1);
    }
}

TEST(ModelStateReset, ClosesTheProgramsLuaState)
{
    ModelState& s = state();
    applyModelHeader(s, ParseModelHeader("x=0.5", "a=2", ""));
    s.ModelChunk = BuildModelChunk(s, "x=a*x");
    CreateLuaModel(s);
    ASSERT_EQ(s.LuaStatus, 0);
    markState(s.LuaState);
    // Zeroed after the new state is made, so only the close done by resetModelState() is counted.
    closedStates = 0;
    resetModelState();
    EXPECT_EQ(closedStates, 1);
    EXPECT_EQ(s.LuaState, nullptr);
}

}
