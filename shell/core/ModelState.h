// The shared model state: the loaded model, its values and the program-wide settings.
//
// The program keeps one instance, reached through state(): the windows read and write
// it on the GUI thread and hand it to the computations, which take it as an argument and
// never reach for state() themselves, so a test can run a computation on a ModelState
// of its own. A basin image's workers each compute on a copy with a Lua state of its
// own, made on the GUI thread before they start (ImageSweep.h). The field names are the
// names the documentation uses. Tables are indexed from 1 and have 200 slots; every
// writer keeps within them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/OneBased.h"

struct lua_State;

constexpr int MaxSlots = 200;

// The model state that a computation advances: variables first, then the auxiliary
// plot variables; slots behind them carry no meaning.
using TStateVector = OneBased<long double, MaxSlots>;
using RealTable = OneBased<long double, MaxSlots>;
using NameTable = OneBased<std::string, MaxSlots>;

constexpr int ModelKindNone = 0;
constexpr int ModelKindDiscrete = 19;
constexpr int ModelKindContinuous = 22;

constexpr int NoiseNormal = 1;
constexpr int NoiseUniform = 2;

// Colours in the Windows layout: red in the low byte, blue in the third.
using WinColor = std::uint32_t;
constexpr WinColor WinRed = 0x0000FF;
constexpr WinColor WinBlue = 0xFF0000;
constexpr WinColor WinWhite = 0xFFFFFF;
constexpr WinColor WinBlack = 0x000000;

struct ModelState {
    ModelState();

    // The model.
    int ModelKind = ModelKindNone;
    int NumVariables = 1;
    int NumParameters = 1;
    int NumAuxPlotVars = 0;
    NameTable VariableNames;   // variables 1..NumVariables, then the plot variables
    NameTable ParameterNames;
    TStateVector InitialValues;
    RealTable ParameterValues;
    RealTable DefaultInitialValues;
    RealTable DefaultParameterValues;
    bool UseDefaultValues = false;
    long double RungeKuttaStepSize = 0.01L;
    bool ModelIsDiscrete = true;

    // Run flags.
    bool ComputationAborted = false;
    bool StopRequested = false;   // set by the progress window's Stop, taken by its ProgressScope
    bool ShowAxisNumbers = true;

    // Model identity and the Lua model.
    std::string ModelName;
    std::string ModelFileName;
    std::string ModelChunk;
    lua_State* LuaState = nullptr;
    int LuaStatus = 0;

    // Folders and temporary files. Folders end with the path separator.
    std::string TempDir;
    std::string WorkDir;
    std::string StartDir;
    OneBased<std::string, 5> SeriesTempFile;   // TempDir + "merviks1.tmp" .. "merviks5.tmp"
    std::string GnuplotScriptFile;             // TempDir + "mervikgp.tmp"
    std::string imageDataFile() const { return TempDir + "mervikdata.tmp"; }

    // Noise settings.
    bool NoiseEnabled = false;
    int NoiseVariable = 1;
    long double NoiseStdDev = 0;
    long double NoiseProbability = 0;
    int NoiseCounter = 0;
    int NoiseInterval = 0;
    int NoiseDistribution = NoiseNormal;
    // The noise dialog's "Fix Random Seed For Each Run", as the box shows it: the runs
    // that honour it restart the generator from the noise seed.
    bool FixRandomSeed = false;

    // Basin colours.
    OneBased<WinColor, 100> CycleColors;
    WinColor NonConvergenceColor = WinWhite;
    WinColor DivergenceColor = WinBlack;

    // Analysis indices (1-based slots or parameters of the last computation), which
    // the print preview's default axis labels name.
    int TimeVarIndex = 0;
    int PhaseXVarIndex = 0;
    int PhaseYVarIndex = 0;
    int DelayVarIndex = 0;
    int DelaySteps = 0;
    int BifVarIndex = 0;
    int SweepParIndex = 0;
    int StatVarIndex = 0;
    int GraphIterateOrder = 0;   // the graphical analysis' iterated map k

    // Sets the temporary file names from TempDir.
    void setTempDir(const std::string& folder);
};

// The names that the settings dialogs list: the variables (with withPlotVariables also
// the auxiliary plot variables after them) and the parameters, in slot order.
std::vector<std::string> variableNames(const ModelState& s, bool withPlotVariables);
std::vector<std::string> parameterNames(const ModelState& s);

// The one model state of the program. Only the user-interface side reads it (the
// windows, the parts they are built of, the progress window's ProgressScope); the
// computations take it (or what they need of it) as an argument and learn of Stop from
// their ProgressSink.
ModelState& state();

// Closes the Lua state and puts every value back to its start value.
void resetModelState();
