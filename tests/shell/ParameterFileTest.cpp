// The parameter file format: the written bytes, the checked reading and what a read set
// changes in the model.
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "shell/core/ModelState.h"
#include "shell/core/ParameterFile.h"

namespace {

// A model state with these variables and parameters and no other history.
ModelState modelWith(const std::vector<NamedValue>& variables, const std::vector<NamedValue>& parameters,
                     bool discrete = true, long double stepSize = 0.01L)
{
    // Starts from a default state and fills just the fields that the file format reads or writes;
    // the rest keeps its initial values.
    ModelState s;
    s.NumVariables = static_cast<int>(variables.size());
    s.NumParameters = static_cast<int>(parameters.size());
    // The state's arrays count from 1 and the vectors from 0, hence i - 1: the first pair given
    // lands in slot 1.
    for (int i = 1; i <= s.NumVariables; ++i) {
        s.VariableNames[i] = variables[i - 1].name;
        s.InitialValues[i] = variables[i - 1].value;
    }
    for (int i = 1; i <= s.NumParameters; ++i) {
        s.ParameterNames[i] = parameters[i - 1].name;
        s.ParameterValues[i] = parameters[i - 1].value;
    }
    s.ModelIsDiscrete = discrete;
    // Set for discrete models too, although the written text has a step line for continuous ones
    // alone.
    s.RungeKuttaStepSize = stepSize;
    return s;
}

struct WriteCase {
    const char* label;
    ModelState model;
    std::string text;
};

TEST(ParameterFile, WritesTheModelsValues)
{
    const WriteCase cases[] = {
        {"template", modelWith({{"x", 0.25L}, {"y", 0.2L}}, {{"a", 0.1L}, {"b", 0.5L}}),
         "x=0.25, y=0.2\r\na=0.1, b=0.5\r\n"},
        {"continuous, with its step line", modelWith({{"x", 1}, {"v", -2.5L}}, {{"w", 4}}, false, 0.005L),
         "x=1, v=-2.5\r\nw=4\r\n0.005\r\n"},
        {"no parameters: an empty line 2", modelWith({{"x", 0}}, {}), "x=0\r\n\r\n"},
        {"15 significant digits", modelWith({{"p", 1.0L / 3}}, {{"q", 2.0L / 3}}), "p=0.333333333333333\r\nq=0.666666666666667\r\n"},
        {"scientific notation outside the fixed range",
         modelWith({{"s", 0.00001L}, {"m", 1e15L}}, {{"n", -1.5e-20L}}, false, 1e-4L),
         "s=1E-5, m=1E15\r\nn=-1.5E-20\r\n0.0001\r\n"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(parameterFileText(c.model), c.text) << c.label;
}

TEST(ParameterFile, WhatIsWrittenReadsBackToTheSameBytes)
{
    // 1/7 has no exact 15-digit form, so the value read back differs slightly from the one
    // written. What must hold is that it is written as the same text again, which is why the texts
    // are compared and not y.
    ModelState written = modelWith({{"x", 0.1L}, {"y", 1.0L / 7}}, {{"a", 1e-9L}}, false, 0.1L);
    const std::string text = parameterFileText(written);
    EXPECT_EQ(text, "x=0.1, y=0.142857142857143\r\na=1E-9\r\n0.1\r\n");

    // The counts match the file, since reading checks them, but the values are all different, so
    // that every number checked afterwards must have come from the text.
    ModelState target = modelWith({{"x", 5}, {"y", 5}}, {{"a", 5}}, false, 1);
    applyParameterSet(readParameterSet(text, target), target);
    // Exact equality with a long double literal: a value that had passed through double on the way
    // would not equal 0.1L where long double is wider.
    EXPECT_EQ(target.InitialValues[1], 0.1L);
    EXPECT_EQ(target.RungeKuttaStepSize, 0.1L);
    EXPECT_EQ(parameterFileText(target), text);
}

TEST(ParameterFile, ReadsWithTheHeadersEntryRules)
{
    // The zeros do not matter. The model is here for its counts of two variables and two
    // parameters, which the text has to match.
    const ModelState model = modelWith({{"x", 0}, {"y", 0}}, {{"a", 0}, {"b", 0}});
    struct Case {
        const char* label;
        std::string text;
        std::vector<long double> initial;
        std::vector<long double> parameters;
        // Empty when the file gives no step, which differs from a step of zero.
        std::optional<long double> stepSize;
    };
    // Blanks are dropped inside an entry as well, so "y= - 2" reads as -2. A comma at the end of a
    // line does not count as a third entry, which would otherwise make the counts differ.
    const Case cases[] = {
        {"as written", "x=0.25, y=0.2\r\na=0.1, b=0.5\r\n", {0.25L, 0.2L}, {0.1L, 0.5L}, std::nullopt},
        {"blanks dropped, LF line ends", " x = 1 ,y= - 2\n a=3,b =4 \n", {1, -2}, {3, 4}, std::nullopt},
        {"a trailing comma adds no entry", "x=1,y=2,\r\na=3,b=4,\r\n", {1, 2}, {3, 4}, std::nullopt},
        {"step line", "x=1, y=2\r\na=3, b=4\r\n 0.02 \r\n", {1, 2}, {3, 4}, 0.02L},
        {"a blank step line is no step", "x=1, y=2\r\na=3, b=4\r\n   \r\n", {1, 2}, {3, 4}, std::nullopt},
        {"lines after the third are not read", "x=1, y=2\r\na=3, b=4\r\n5\r\nanything\r\n", {1, 2}, {3, 4}, 5},
    };
    for (const Case& c : cases) {
        const ParameterSet set = readParameterSet(c.text, model);
        // The sizes are asserted first because the loops below index the set by the length of the
        // expected lists.
        ASSERT_EQ(set.variables.size(), c.initial.size()) << c.label;
        ASSERT_EQ(set.parameters.size(), c.parameters.size()) << c.label;
        for (std::size_t i = 0; i < c.initial.size(); ++i)
            EXPECT_EQ(set.variables[i].value, c.initial[i]) << c.label;
        for (std::size_t i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(set.parameters[i].value, c.parameters[i]) << c.label;
        EXPECT_EQ(set.stepSize, c.stepSize) << c.label;
    }
}

TEST(ParameterFile, AnEmptyLine2ReadsAsNoParameters)
{
    const ModelState model = modelWith({{"x", 0}}, {});
    // A missing second line counts the same as an empty one. This passes because the model has no
    // parameters; with one parameter a file of one line is refused for its count.
    for (const std::string text : {"x=3\r\n\r\n", "x=3\r\n", "x=3"}) {
        const ParameterSet set = readParameterSet(text, model);
        EXPECT_TRUE(set.parameters.empty()) << text;
        ASSERT_EQ(set.variables.size(), 1u);
        EXPECT_EQ(set.variables[0].value, 3);
    }
}

TEST(ParameterFile, RefusesValuesThatAreNotNumbersAndFilesOfOtherCounts)
{
    const ModelState model = modelWith({{"x", 0}, {"y", 0}}, {{"a", 0}});
    struct Case {
        const char* label;
        std::string text;
        std::string message;
        // Tells which error type is expected: true for a ConversionError, false for a CommandError
        // about the counts.
        bool conversion;
    };
    // Values are converted before the counts are compared: "x=1" with "a=z" is one variable short,
    // yet the message names 'z'. The 1e400 cases are refused even where long double could hold the
    // number, because the limit is the range of double.
    const Case cases[] = {
        {"bad initial value", "x=1, y=1..5\r\na=1\r\n", "'1..5' is not a valid floating point value", true},
        {"bad parameter", "x=1, y=2\r\na=abc\r\n", "'abc' is not a valid floating point value", true},
        {"entry without =", "x=1, y\r\na=1\r\n", "'' is not a valid floating point value", true},
        {"bad step size", "x=1, y=2\r\na=1\r\n0,01\r\n", "'0,01' is not a valid floating point value", true},
        {"a parameter beyond the double range", "x=1, y=2\r\na=1e400\r\n",
         "'1e400' is not a valid floating point value", true},
        {"a step size beyond the double range", "x=1, y=2\r\na=1\r\n1e400\r\n",
         "'1e400' is not a valid floating point value", true},
        {"a bad value wins over a count that does not fit", "x=1\r\na=z\r\n", "'z' is not a valid floating point value",
         true},
        {"one variable too few", "x=1\r\na=1\r\n",
         "The parameter file does not fit the loaded model (variables: 1 in the file, 2 in the model; "
         "parameters: 1 in the file, 1 in the model)",
         false},
        {"one parameter too many", "x=1, y=2\r\na=1, b=2\r\n",
         "The parameter file does not fit the loaded model (variables: 2 in the file, 2 in the model; "
         "parameters: 2 in the file, 1 in the model)",
         false},
        {"a file of one line has no parameters", "x=1, y=2\r\n",
         "The parameter file does not fit the loaded model (variables: 2 in the file, 2 in the model; "
         "parameters: 0 in the file, 1 in the model)",
         false},
    };
    for (const Case& c : cases) {
        // The handler that is entered shows the type of the error, which the text alone would not.
        // Any other exception leaves the loop and fails the test in the framework.
        try {
            readParameterSet(c.text, model);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(c.conversion) << c.label;
            EXPECT_EQ(error.what(), c.message) << c.label;
        } catch (const CommandError& error) {
            EXPECT_FALSE(c.conversion) << c.label;
            EXPECT_EQ(error.what(), c.message) << c.label;
        }
    }
}

TEST(ParameterFile, OtherNamesRenameAndNothingElseChanges)
{
    ModelState s = modelWith({{"x", 1}, {"y", 2}}, {{"a", 3}});
    // Puts a name in slot 3, right behind the two variables. Renaming has to stop at NumVariables,
    // or "k" would be lost.
    s.NumAuxPlotVars = 1;
    s.VariableNames[3] = "k";
    s.DefaultInitialValues[1] = 1;
    s.DefaultParameterValues[1] = 3;
    s.ModelChunk = "function model (x,y,a) return x,y,x end";
    s.RungeKuttaStepSize = 0.01L;

    // The whole set is read and checked before applyParameterSet touches s, so a file that is
    // refused throws with the model still unchanged.
    applyParameterSet(readParameterSet("u=7, v=8\r\nc=9\r\n", s), s);
    EXPECT_EQ(s.VariableNames[1], "u");
    EXPECT_EQ(s.VariableNames[2], "v");
    EXPECT_EQ(s.ParameterNames[1], "c");
    EXPECT_EQ(s.InitialValues[2], 8);
    EXPECT_EQ(s.ParameterValues[1], 9);
    // A file without a step line keeps the step size.
    EXPECT_EQ(s.RungeKuttaStepSize, 0.01L);
    EXPECT_EQ(s.VariableNames[3], "k");
    EXPECT_EQ(s.DefaultInitialValues[1], 1);
    EXPECT_EQ(s.DefaultParameterValues[1], 3);
    // The chunk keeps its old argument names x, y and a, although the model now shows u, v and c.
    EXPECT_EQ(s.ModelChunk, "function model (x,y,a) return x,y,x end");
    EXPECT_EQ(s.NumVariables, 2);
    EXPECT_EQ(s.NumParameters, 1);
}

}
