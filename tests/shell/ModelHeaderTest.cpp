// The header reader, the name checks, committing a header and the chunk text.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "platform/core/Errors.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"

namespace {

// Follows a model header from its three text lines to the Lua source built from it. Entry and name
// lists are read first, then ParseModelHeader checks them, applyModelHeader copies the result into
// the shared model state, and BuildModelChunk turns that state plus a body into a function. The
// tests pin exact error texts, the state after success or refusal, and the size limits, which are
// compared with what the Lua library really compiles. Because the state is shared, the fixture
// resets it around each test that uses it.
struct EntryCase {
    const char* line;
    std::vector<std::pair<std::string, long double>> entries;
};

class EntryListTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryListTest, ReadsNamesAndValues)
{
    const EntryCase& c = GetParam();
    const std::vector<NamedValue> entries = readEntryList(c.line);
    // The sizes must agree before the loop, which indexes the expected entries by the position in
    // the result.
    ASSERT_EQ(entries.size(), c.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, c.entries[i].first);
        // The comparison is exact. Where long double is wider than double, a value such as 0.2
        // converted through double would differ from 0.2L and fail here.
        EXPECT_EQ(entries[i].value, c.entries[i].second);
    }
}

// Blanks around names and values are dropped, a doubled equals sign counts as one, and neither an
// empty line nor a trailing comma adds an entry.
INSTANTIATE_TEST_SUITE_P(Header, EntryListTest, ::testing::Values(
    EntryCase{"x=0.25, y=0.2", {{"x", 0.25L}, {"y", 0.2L}}},
    EntryCase{"x = 0.25 , y=0.2", {{"x", 0.25L}, {"y", 0.2L}}},
    EntryCase{"a==1", {{"a", 1.0L}}},
    EntryCase{"a=1,", {{"a", 1.0L}}},
    EntryCase{"", {}},
    EntryCase{"r=1e-3", {{"r", 0.001L}}},
    EntryCase{"b=-2.5E2,c=+4", {{"b", -250.0L}, {"c", 4.0L}}}));

TEST(EntryList, FailsWithTheConversionTextOfTheValue)
{
    // A comma always separates entries, so "a=0,5" reads as a=0 and then an entry "5" without a
    // value, which is why the message quotes an empty text. Blanks do make an entry: "x=1, " fails
    // although "a=1," is accepted.
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {Case{"a=0,5", "'' is not a valid floating point value"},
                          Case{"a=0.5;", "'0.5;' is not a valid floating point value"},
                          Case{"x", "'' is not a valid floating point value"},
                          Case{"   ", "'' is not a valid floating point value"},
                          Case{"x=1, ", "'' is not a valid floating point value"},
                          Case{"x=abc", "'abc' is not a valid floating point value"},
                          // Lua computes in doubles: the model would get an infinite value.
                          Case{"x=1, a=-1e400", "'-1e400' is not a valid floating point value"}}) {
        try {
            readEntryList(c.line);
            ADD_FAILURE() << c.line << " was read";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.line;
        }
    }
}

TEST(NameList, EmptyEntriesCountAndATrailingCommaAddsNone)
{
    // An empty name between commas is kept so that the later name check can refuse it; dropping it
    // here would hide the mistake in "k,,l".
    EXPECT_EQ(readNameList("k,l"), (std::vector<std::string>{"k", "l"}));
    EXPECT_EQ(readNameList(" k , l "), (std::vector<std::string>{"k", "l"}));
    EXPECT_EQ(readNameList("k,,l"), (std::vector<std::string>{"k", "", "l"}));
    EXPECT_EQ(readNameList("k,"), (std::vector<std::string>{"k"}));
    EXPECT_TRUE(readNameList("").empty());
}

TEST(LuaNames, IdentifiersThatAreNotReservedWords)
{
    // Reserved words count only as whole names, so "_end" and "ends" pass while "end" does not.
    for (const char* good : {"x", "_", "x1", "Alpha_2", "_end", "ends"})
        EXPECT_TRUE(isLuaName(good)) << good;
    for (const char* bad : {"", "1x", "x,y", "a)", "x-y", "end", "function", "nil", "true", "local", "é"})
        EXPECT_FALSE(isLuaName(bad)) << bad;
}

// The pieces are joined as adjacent string literals, so the argument has to be a literal, not a
// variable.
#define UsedTwice(name) \
    "'" name "' is used twice: every variable, parameter and auxiliary plot variable needs a name of its own"
// The chunk defines a global function called model. Plot variables are not among its arguments, so
// a body assigning to one named model would overwrite the function itself.
const char* const ModelName = "'model' is the name of the model function and cannot name a model value";

class HeaderTest : public ::testing::Test {
protected:
    // The state outlives a single test, and applying a header leaves old slots in place, so it is
    // reset both before and after.
    void SetUp() override { resetModelState(); }
    void TearDown() override { resetModelState(); }

    // Parses and applies a header; returns the error text, or "" when it was applied.
    static std::string apply(const char* inivals, const char* params, const char* hvars)
    {
        // Parsing finishes before applying begins, so a header that is refused while parsing never
        // reaches the state. Conversion failures are expected through this same catch.
        try {
            applyModelHeader(state(), ParseModelHeader(inivals, params, hvars));
            return {};
        } catch (const CommandError& error) {
            return error.what();
        }
    }
};

TEST_F(HeaderTest, FillsTheTablesAndTheDefaultCopies)
{
    ASSERT_EQ(apply("x = 0.25 , y=0.2", "a=0.1, b==0.5", "k,l"), "");
    const ModelState& s = state();
    EXPECT_EQ(s.NumVariables, 2);
    EXPECT_EQ(s.NumParameters, 2);
    EXPECT_EQ(s.NumAuxPlotVars, 2);
    // Slots count from 1, and plot variables share the name table with the variables, directly
    // behind them: with two variables, k is in slot 2 + 1 = 3.
    EXPECT_EQ(s.VariableNames[1], "x");
    EXPECT_EQ(s.VariableNames[2], "y");
    EXPECT_EQ(s.VariableNames[3], "k");
    EXPECT_EQ(s.VariableNames[4], "l");
    EXPECT_EQ(s.ParameterNames[2], "b");
    EXPECT_EQ(s.InitialValues[1], 0.25L);
    EXPECT_EQ(s.InitialValues[2], 0.2L);
    EXPECT_EQ(s.ParameterValues[1], 0.1L);
    EXPECT_EQ(s.ParameterValues[2], 0.5L);
    EXPECT_EQ(s.DefaultInitialValues[2], 0.2L);
    EXPECT_EQ(s.DefaultParameterValues[2], 0.5L);
}

TEST_F(HeaderTest, EmptyParameterAndPlotFieldsGiveZeroCounts)
{
    ASSERT_EQ(apply("x=1", "", ""), "");
    EXPECT_EQ(state().NumParameters, 0);
    EXPECT_EQ(state().NumAuxPlotVars, 0);
}

TEST_F(HeaderTest, SlotsBehindTheNewCountKeepTheirValues)
{
    ASSERT_EQ(apply("x=1, y=2, z=3", "a=1", ""), "");
    ASSERT_EQ(apply("u=7", "a=1", ""), "");
    // Only slot 1 is overwritten by the one-variable header. Slots 2 and 3 still hold the values
    // of y and z, so code reading the table must stop at NumVariables.
    EXPECT_EQ(state().InitialValues[1], 7.0L);
    EXPECT_EQ(state().InitialValues[2], 2.0L);
    EXPECT_EQ(state().InitialValues[3], 3.0L);
}

TEST_F(HeaderTest, RefusalsLeaveTheModelInUseUnchanged)
{
    struct Case {
        const char* inivals;
        const char* params;
        const char* hvars;
        const char* message;
    };
    // Builds "v1=0, v2=0, ..." up to v201, one more than the table holds. The rows below keep only
    // pointers into this and the next two strings, which therefore must live as long as the table.
    const std::string twoHundredOne = [] {
        std::string line = "v1=0";
        for (int i = 2; i <= 201; ++i)
            line += ", v" + std::to_string(i) + "=0";
        return line;
    }();
    // Only the first letter is replaced, giving a1, v2 to v201: 201 distinct names, one above the
    // parameter limit, so the duplicate check has nothing to object to.
    const std::string twoHundredParameters = "a" + twoHundredOne.substr(1);
    // These 200 names fit by themselves; together with the one variable x they need 201 slots.
    std::string manyPlotVars = "p1";
    for (int i = 2; i <= 200; ++i)
        manyPlotVars += ",p" + std::to_string(i);
    // The headers with 201 variables or 201 parameters also exceed Lua's local variable limit, yet
    // the table limit is the message expected, so the table checks have to come first.
    const Case cases[] = {
        {"x=1, y=0,5", "a=1", "", "'' is not a valid floating point value"},
        {"x=1", "a=1, b=", "", "'' is not a valid floating point value"},
        {"", "a=1", "", "The model needs at least one variable in its initial values"},
        {"x,y=1", "a=1", "", "'x,y' is not a valid name: use letters, digits and _, beginning with a letter or _"},
        {"x=1", "a)=1", "", "'a)' is not a valid name: use letters, digits and _, beginning with a letter or _"},
        {"x=1", "end=1", "", "'end' is a reserved word of Lua and cannot name a model value"},
        {"x=1", "a=1", "k,,l", "'' is not a valid name: use letters, digits and _, beginning with a letter or _"},
        {twoHundredOne.c_str(), "", "", "A model has at most 200 variables and auxiliary plot variables together"},
        {"x=1", "", manyPlotVars.c_str(), "A model has at most 200 variables and auxiliary plot variables together"},
        {"x=1", twoHundredParameters.c_str(), "", "A model has at most 200 parameters"},
        {"x=0.1", "x=100", "", UsedTwice("x")},
        {"x=0.1, x=0.2", "", "", UsedTwice("x")},
        {"x=1", "a=1, a=2", "", UsedTwice("a")},
        {"x=1", "a=1", "k,x", UsedTwice("x")},
        {"x=1", "a=1", "a", UsedTwice("a")},
        {"x=1", "a=1", "k,k", UsedTwice("k")},
        {"x=1", "a=1", "model", ModelName},
        {"model=1", "", "", ModelName},
        {"x=1", "model=1", "", ModelName},
    };
    for (const Case& c : cases) {
        // Every case starts from the same accepted model, whose counts of 2, 1 and 1 are the ones
        // compared after the refusal.
        ASSERT_EQ(apply("u=5, w=6", "g=9", "q"), "");
        // This is a copy, not a reference; otherwise the comparison would set the state against
        // itself.
        const ModelState before = state();
        EXPECT_EQ(apply(c.inivals, c.params, c.hvars), c.message);
        EXPECT_TRUE(state().VariableNames == before.VariableNames && state().ParameterNames == before.ParameterNames &&
                    state().InitialValues == before.InitialValues &&
                    state().ParameterValues == before.ParameterValues && state().NumVariables == 2 &&
                    state().NumParameters == 1 && state().NumAuxPlotVars == 1)
            << c.message;
    }
}

TEST_F(HeaderTest, TwoHundredSlotsFitExactly)
{
    // As many variables as Lua then compiles (see LuaLimitsOfTheModelFunction).
    std::string variables = "v1=1";
    // 49 variables and 151 plot variables fill all 200 slots and also need 2 * 49 + 151 = 249
    // registers, so both limits are met exactly.
    for (int i = 2; i <= 49; ++i)
        variables += ",v" + std::to_string(i) + "=" + std::to_string(i);
    std::string plotVariables = "k1";
    for (int j = 2; j <= 151; ++j)
        plotVariables += ",k" + std::to_string(j);
    ASSERT_EQ(apply(variables.c_str(), "", plotVariables.c_str()), "");
    EXPECT_EQ(state().NumVariables, 49);
    EXPECT_EQ(state().NumAuxPlotVars, 151);
    EXPECT_EQ(state().VariableNames[200], "k151");
    EXPECT_EQ(state().InitialValues[49], 49.0L);
}

// The largest headers whose model function Lua 5.1 compiles, and the next ones: the
// header check refuses exactly what the real library cannot compile.
TEST_F(HeaderTest, LuaLimitsOfTheModelFunction)
{
    // A variable takes one register as an argument and another when its value is returned; a
    // parameter takes only the first and a plot variable only the second. So 124 variables and 1
    // parameter need 249 and pass, while a second parameter makes 250. The local limit counts
    // arguments alone: 41 + 160 = 201 is refused although it needs only 242 registers.
    struct Case {
        int variables, parameters, plotVariables;
        const char* error;   // nullptr: accepted
    };
    const char* const locals = "The model is too large for Lua: a function has at most 200 local variables, and "
                               "the model function has one for each variable and parameter (201)";
    const char* const registers = "The model is too large for Lua: a function has at most 249 registers, and the "
                                  "model function needs two for each variable and one for each parameter and "
                                  "auxiliary plot variable (250)";
    const Case cases[] = {
        {124, 0, 0, nullptr}, {125, 0, 0, registers},  {124, 1, 0, nullptr},  {124, 2, 0, registers},
        {49, 0, 151, nullptr}, {50, 0, 150, registers}, {1, 199, 0, nullptr}, {1, 200, 0, locals},
        {40, 160, 0, nullptr}, {41, 160, 0, locals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variables << " + " << c.parameters << " + " << c.plotVariables);
        // The same header is built twice, as text for the checked path and as a struct for the
        // unchecked one, since parsing yields no header for the refused sizes.
        ModelHeader header;
        std::string inivals, params, hvars;
        for (int i = 1; i <= c.variables; ++i) {
            header.variables.push_back({"v" + std::to_string(i), 0});
            inivals += (i > 1 ? "," : "") + header.variables.back().name + "=0";
        }
        for (int j = 1; j <= c.parameters; ++j) {
            header.parameters.push_back({"p" + std::to_string(j), 0});
            params += (j > 1 ? "," : "") + header.parameters.back().name + "=0";
        }
        for (int k = 1; k <= c.plotVariables; ++k) {
            header.auxPlotVars.push_back("a" + std::to_string(k));
            hvars += (k > 1 ? "," : "") + header.auxPlotVars.back();
        }
        EXPECT_EQ(apply(inivals.c_str(), params.c_str(), hvars.c_str()), c.error ? c.error : "");

        // What the library makes of the same header, put in place unchecked.
        applyModelHeader(state(), header);
        // The body uses only v1, which exists in every case, so the header's size alone decides
        // whether the chunk compiles.
        const std::string chunk = BuildModelChunk(state(), "v1 = v1 + 1");
        lua_State* lua = luaL_newstate();
        // Loading compiles the chunk without running it and returns 0 on success. The status is a
        // plain number, so it remains usable after the Lua state is closed.
        const int status = luaL_loadbuffer(lua, chunk.data(), chunk.size(), "modelbuffer");
        lua_close(lua);
        EXPECT_EQ(status == 0, c.error == nullptr);
    }
}

TEST_F(HeaderTest, TheTemplateChunk)
{
    ASSERT_EQ(apply("x=0.25, y=0.2", "a=0.1, b=0.5", "k,l"), "");
    // Arguments are the variables and then the parameters; the return lists the variables and then
    // the plot variables. The builder adds its own line end after the body, so a body already
    // ending in CRLF leaves an empty line before the return.
    EXPECT_EQ(BuildModelChunk(state(), "x1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\ny=y1\r\n"),
              "function model (x,y,a,b)\r\n"
              "x1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\ny=y1\r\n"
              "\r\n"
              "return x,y,k,l\r\n"
              "end");
}

TEST_F(HeaderTest, ChunkWithoutParametersOrPlotVariables)
{
    ASSERT_EQ(apply("x=1", "", ""), "");
    // Empty lists must leave no stray comma in the argument list or the return. This body has no
    // line end of its own, so no empty line appears.
    EXPECT_EQ(BuildModelChunk(state(), "x=x/2"), "function model (x)\r\nx=x/2\r\nreturn x\r\nend");
}

}
