// Writing and reading the text of parameter files.
#include "shell/core/ParameterFile.h"

#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "shell/core/ModelFile.h"
#include "shell/core/ModelState.h"

namespace {

// The separator goes before every entry but the first, so none trails; a count of 0 gives an empty
// string.
std::string entryLine(const NameTable& names, const RealTable& values, int count)
{
    std::string line;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            line += ", ";
        line += names[i] + "=" + formatGeneral(values[i], 15);
    }
    return line;
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}

std::string parameterFileText(const ModelState& s)
{
    std::string text = entryLine(s.VariableNames, s.InitialValues, s.NumVariables) + "\r\n";
    text += entryLine(s.ParameterNames, s.ParameterValues, s.NumParameters) + "\r\n";
    if (!s.ModelIsDiscrete)
        text += formatGeneral(s.RungeKuttaStepSize, 15) + "\r\n";
    return text;
}

// Works on a const model and returns a separate set, so a throw at any point leaves the loaded
// model unchanged.
ParameterSet readParameterSet(const std::string& text, const ModelState& s)
{
    std::vector<std::string> lines = splitLines(text);
    if (lines.size() < 3)
        lines.resize(3);   // missing lines read as empty
    ParameterSet set;
    set.variables = readEntryList(lines[0]);
    set.parameters = readEntryList(lines[1]);
    // Spaces and tabs alone count as blank and leave stepSize unset; anything else must convert.
    if (!isBlank(lines[2]))
        set.stepSize = parseRealInDoubleRange(lines[2]);

    const auto fileVariables = static_cast<int>(set.variables.size());
    const auto fileParameters = static_cast<int>(set.parameters.size());
    // Only counts are compared, not names: a file with x and y fits any model of two variables if
    // the parameter counts also match.
    if (fileVariables != s.NumVariables || fileParameters != s.NumParameters)
        throw CommandError("The parameter file does not fit the loaded model (variables: " +
                           std::to_string(fileVariables) + " in the file, " + std::to_string(s.NumVariables) +
                           " in the model; parameters: " + std::to_string(fileParameters) + " in the file, " +
                           std::to_string(s.NumParameters) + " in the model)");
    return set;
}

// Entries go in by position: variables[0] fills slot 1, and its name replaces the one there.
void applyParameterSet(const ParameterSet& set, ModelState& s)
{
    // The counts are the model's already: readParameterSet refused any others.
    for (int i = 1; i <= static_cast<int>(set.variables.size()); ++i) {
        s.VariableNames[i] = set.variables[i - 1].name;
        s.InitialValues[i] = set.variables[i - 1].value;
    }
    for (int i = 1; i <= static_cast<int>(set.parameters.size()); ++i) {
        s.ParameterNames[i] = set.parameters[i - 1].name;
        s.ParameterValues[i] = set.parameters[i - 1].value;
    }
    // Without a step size in the file, the current one stays.
    if (set.stepSize)
        s.RungeKuttaStepSize = *set.stepSize;
}
