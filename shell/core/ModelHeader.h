// The model header (variables, parameters, auxiliary plot variables) and the Lua chunk
// that turns the model text into the function `model`.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ModelState;

struct NamedValue {
    std::string name;
    long double value = 0;
};

// A header read and checked, not yet in use.
struct ModelHeader {
    std::vector<NamedValue> variables;
    std::vector<NamedValue> parameters;
    std::vector<std::string> auxPlotVars;
};

// Reads one line of "name=value, ..." entries. Blanks are dropped everywhere; a name
// runs to the next "=", a value to the next "," (an "=" inside it is dropped); a
// trailing "," adds no entry. Throws ConversionError for a value that is not a number
// (an entry without "=" has an empty value).
std::vector<NamedValue> readEntryList(const std::string& line);

// Reads a ","-separated list of names, blanks dropped. Empty entries count; a trailing
// "," adds none.
std::vector<std::string> readNameList(const std::string& line);

// True for a Lua identifier that is not a reserved word.
bool isLuaName(const std::string& name);

// Reads and checks the three header fields. Throws ConversionError for a value that is
// not a number, and CommandError when there is no variable, when a name is not a Lua
// name, when the entries do not fit the 200-slot tables, when one name is used twice
// (across variables, parameters and plot variables) or is `model`, and when Lua 5.1
// could not compile the model function: at most 200 variables and parameters together
// (its local variables), and 2 x variables + parameters + plot variables at most 249
// (its registers).
ModelHeader ParseModelHeader(const std::string& inivals, const std::string& params, const std::string& hvars);

// Puts a checked header into the shared model state: names, counts, values and their
// default copies. Slots behind the new counts keep their contents.
void applyModelHeader(ModelState& s, const ModelHeader& header);

// The Lua source of `model` for the names and counts in s and the model text (lines
// joined by CR LF): "function model (x,y,a,b)", the text, "return x,y,k,l", "end".
std::string BuildModelChunk(const ModelState& s, const std::string& modelText);

// The model text of ModelChunk, when it is the chunk that BuildModelChunk writes for
// the names and counts in s.
std::optional<std::string> modelTextOf(const ModelState& s);
