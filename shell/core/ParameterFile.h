// Parameter files ("*.par"): the initial values, the parameters and, for a continuous
// model, the step size of the loaded model, written with CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/core/ModelHeader.h"

struct ModelState;

// A parameter file read and checked against the loaded model, not yet in use.
struct ParameterSet {
    std::vector<NamedValue> variables;
    std::vector<NamedValue> parameters;
    std::optional<long double> stepSize;   // absent when line 3 is missing or blank
};

// The bytes of the parameter file for the model in s: line 1 "x=0.25, y=0.2" (the
// variables and their initial values), line 2 the parameters in the same form (an
// empty line when there are none), and for a continuous model line 3 the step size.
// Numbers take the 15-digit general format.
std::string parameterFileText(const ModelState& s);

// Reads a parameter file's text: lines 1 and 2 with the entry rules of the model header,
// line 3 as the step size when it is not blank; missing lines read as empty. Every
// entry is converted before anything is used: a value that is not a number throws
// ConversionError. A file whose counts of variables or parameters differ from the
// model in s throws CommandError, since the model function would then receive the
// wrong number of arguments.
ParameterSet readParameterSet(const std::string& text, const ModelState& s);

// Puts a checked set into s: the names and values of the variables and parameters and,
// when the file has one, the step size. The Lua function, the default copies and the
// auxiliary plot variables stay as they are.
void applyParameterSet(const ParameterSet& set, ModelState& s);
