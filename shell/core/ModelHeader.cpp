// Reading and checking the model header; building the Lua chunk of the model.
#include "shell/core/ModelHeader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "shell/core/ModelState.h"

namespace {

// The words are matched whole and by case, so "End" passes as a name. So does "goto", which Lua
// 5.1 does not reserve.
constexpr std::array<std::string_view, 21> LuaReservedWords = {
    "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
    "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};

// Plain ASCII ranges do not depend on the locale and are well defined for negative char values.
// The bytes of an accented UTF-8 letter match neither function, so such a name is refused.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What Lua 5.1 compiles into one function: LUAI_MAXVARS locals, and registers below
// MAXSTACK (250).
constexpr std::size_t LuaMaxLocals = 200;
constexpr std::size_t LuaMaxRegisters = 249;

bool isReservedWord(const std::string& name)
{
    return std::find(LuaReservedWords.begin(), LuaReservedWords.end(), name) != LuaReservedWords.end();
}

// Appends text[p] to part unless it is one of the dropped characters, for every
// position from p up to the next stop character; returns the position of the stop (or
// the end).
std::size_t readPart(const std::string& text, std::size_t p, char stop, std::string_view dropped, std::string& part)
{
    // The stop character is left unread for the caller to step over, and it ends the part even
    // when it is also among the dropped ones. Blanks inside a part go too: "a b=1" gives the name
    // "ab".
    for (; p < text.size() && text[p] != stop; ++p)
        if (dropped.find(text[p]) == std::string_view::npos)
            part += text[p];
    return p;
}

void checkNames(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // This test comes first because isLuaName refuses reserved words as well, and the user
        // would then get the message about letters and digits. An empty name, as from "a,,b",
        // falls through to that second message.
        if (isReservedWord(name))
            throw CommandError(quotedText(name) + " is a reserved word of Lua and cannot name a model value");
        if (!isLuaName(name))
            throw CommandError(quotedText(name) + " is not a valid name: use letters, digits and _, "
                               "beginning with a letter or _");
    }
}

std::vector<std::string> namesOf(const std::vector<NamedValue>& entries)
{
    std::vector<std::string> names;
    for (const NamedValue& entry : entries)
        names.push_back(entry.name);
    return names;
}

// Variables and parameters are the arguments of `model` and the plot variables globals
// it returns: a name used twice makes one value stand for the other, and a plot
// variable `model` would replace the function itself.
void checkNamesUsedOnce(const ModelHeader& header)
{
    std::vector<std::string> names = namesOf(header.variables);
    const std::vector<std::string> parameters = namesOf(header.parameters);
    names.insert(names.end(), parameters.begin(), parameters.end());
    names.insert(names.end(), header.auxPlotVars.begin(), header.auxPlotVars.end());
    // Each name is looked for only among those before it, so a name never matches itself and the
    // error comes at its second use. With variable x, parameter a and plot variable x, the third
    // entry throws. Case counts: x and X are two names.
    for (auto name = names.begin(); name != names.end(); ++name) {
        if (*name == "model")
            throw CommandError("'model' is the name of the model function and cannot name a model value");
        if (std::find(names.begin(), name, *name) != name)
            throw CommandError(quotedText(*name) + " is used twice: every variable, parameter and auxiliary plot "
                               "variable needs a name of its own");
    }
}

// What Lua 5.1 can compile of the function that BuildModelChunk writes. Its variables
// and parameters are its local variables; the return list puts every variable and
// plot variable into a register of its own above them.
void checkLuaLimits(const ModelHeader& header)
{
    const std::size_t variables = header.variables.size();
    const std::size_t parameters = header.parameters.size();
    const std::size_t plotVariables = header.auxPlotVars.size();
    const std::size_t locals = variables + parameters;
    if (locals > LuaMaxLocals)
        throw CommandError("The model is too large for Lua: a function has at most " + std::to_string(LuaMaxLocals) +
                           " local variables, and the model function has one for each variable and parameter (" +
                           std::to_string(locals) + ")");
    // This sum can be too large when the locals still fit: 100 variables, 40 parameters and 10
    // plot variables make 140 locals, but 140 + 100 + 10 = 250 registers, one too many. It mirrors
    // the return list of chunkTail and must change with it.
    const std::size_t registers = locals + variables + plotVariables;
    if (registers > LuaMaxRegisters)
        throw CommandError("The model is too large for Lua: a function has at most " +
                           std::to_string(LuaMaxRegisters) + " registers, and the model function needs two for each "
                           "variable and one for each parameter and auxiliary plot variable (" +
                           std::to_string(registers) + ")");
}

}

std::vector<NamedValue> readEntryList(const std::string& line)
{
    std::vector<NamedValue> entries;
    std::size_t p = 0;
    while (p < line.size()) {
        std::string name;
        std::string value;
        // The name runs to "=" even across a comma: "x,y=2" makes one entry named "x,y", which
        // checkNames later refuses.
        p = readPart(line, p, '=', " ", name);
        p = readPart(line, p, ',', " =", value);
        entries.push_back({name, parseRealInDoubleRange(value)});
        // At the end of the line this moves p to size + 1, which ends the loop just as well. A
        // blank after a trailing comma still starts another entry, whose empty value fails to
        // parse.
        ++p;   // past the ","
    }
    return entries;
}

std::vector<std::string> readNameList(const std::string& line)
{
    std::vector<std::string> names;
    std::size_t p = 0;
    while (p < line.size()) {
        std::string name;
        p = readPart(line, p, ',', " ", name);
        names.push_back(name);
        ++p;
    }
    return names;
}

bool isLuaName(const std::string& name)
{
    // The empty test must come first, since front() of an empty string is undefined.
    if (name.empty() || !isLetter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c); }) &&
           !isReservedWord(name);
}

ModelHeader ParseModelHeader(const std::string& inivals, const std::string& params, const std::string& hvars)
{
    // Braces evaluate their items from left to right, so a bad initial value is reported before a
    // bad parameter value. Everything is checked on this local header, and a throw leaves the
    // model state as it was.
    ModelHeader header{readEntryList(inivals), readEntryList(params), readNameList(hvars)};
    if (header.variables.empty())
        throw CommandError("The model needs at least one variable in its initial values");
    // Both kinds are counted together because applyModelHeader puts them in one table,
    // VariableNames: 150 variables and 60 plot variables would need slot 210.
    if (header.variables.size() + header.auxPlotVars.size() > static_cast<std::size_t>(MaxSlots))
        throw CommandError("A model has at most " + std::to_string(MaxSlots) +
                           " variables and auxiliary plot variables together");
    if (header.parameters.size() > static_cast<std::size_t>(MaxSlots))
        throw CommandError("A model has at most " + std::to_string(MaxSlots) + " parameters");
    checkNames(namesOf(header.variables));
    checkNames(namesOf(header.parameters));
    checkNames(header.auxPlotVars);
    checkNamesUsedOnce(header);
    checkLuaLimits(header);
    return header;
}

// Expects a header that passed ParseModelHeader, as the slots are not checked here. The tables are
// filled from slot 1, the header's vectors from 0. Plot variables follow the variables: with two
// of each they take slots 3 and 4, an order that chunkTail relies on.
void applyModelHeader(ModelState& s, const ModelHeader& header)
{
    s.NumVariables = static_cast<int>(header.variables.size());
    s.NumParameters = static_cast<int>(header.parameters.size());
    s.NumAuxPlotVars = static_cast<int>(header.auxPlotVars.size());
    for (int i = 1; i <= s.NumVariables; ++i) {
        s.VariableNames[i] = header.variables[i - 1].name;
        s.InitialValues[i] = header.variables[i - 1].value;
        s.DefaultInitialValues[i] = s.InitialValues[i];
    }
    for (int i = 1; i <= s.NumParameters; ++i) {
        s.ParameterNames[i] = header.parameters[i - 1].name;
        s.ParameterValues[i] = header.parameters[i - 1].value;
        s.DefaultParameterValues[i] = s.ParameterValues[i];
    }
    for (int j = 1; j <= s.NumAuxPlotVars; ++j)
        s.VariableNames[s.NumVariables + j] = header.auxPlotVars[j - 1];
}

namespace {

// What BuildModelChunk writes before the model text, and after it.
std::string chunkHead(const ModelState& s)
{
    // The first name is written outside the loop so that commas only stand between names. This
    // needs at least one variable, which ParseModelHeader ensures.
    std::string head = "function model (" + s.VariableNames[1];
    for (int i = 2; i <= s.NumVariables; ++i)
        head += "," + s.VariableNames[i];
    for (int j = 1; j <= s.NumParameters; ++j)
        head += "," + s.ParameterNames[j];
    return head + ")\r\n";
}

std::string chunkTail(const ModelState& s)
{
    // The line end in front keeps a model text that ends in a "--" comment from swallowing the
    // return.
    std::string tail = "\r\nreturn " + s.VariableNames[1];
    for (int i = 2; i <= s.NumVariables + s.NumAuxPlotVars; ++i)
        tail += "," + s.VariableNames[i];
    return tail + "\r\nend";
}

}

std::string BuildModelChunk(const ModelState& s, const std::string& modelText)
{
    return chunkHead(s) + modelText + chunkTail(s);
}

// The head and tail are built anew from the names now in s, so a chunk made under other names
// gives nullopt. An empty model text gives an empty string instead, which callers must tell apart
// from nullopt.
std::optional<std::string> modelTextOf(const ModelState& s)
{
    const std::string head = chunkHead(s);
    const std::string tail = chunkTail(s);
    const std::string& chunk = s.ModelChunk;
    // The size test must come first: it keeps the subtractions from wrapping below zero and stops
    // head and tail from matching overlapping characters. A chunk of exactly head plus tail
    // passes.
    if (chunk.size() < head.size() + tail.size() || chunk.compare(0, head.size(), head) != 0
        || chunk.compare(chunk.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    return chunk.substr(head.size(), chunk.size() - head.size() - tail.size());
}
