// Step batches: the Lua code around `model`, made once per model state and shape of
// batch, and its call. A batch that records nothing is a loop, which may end early when
// its state leaves a ball; one that records slots is straight-line code, one line per
// step, that keeps every recorded value in a register of its own and returns them all
// (storing them in a table would cost more than the step saves).
//
// Why a batch gives exactly the steps that single model steps give:
// - A discrete model without noise leaves in its slots exactly the doubles that `model`
//   returned. Handing a step's results straight to the next call, as the loop does,
//   gives the same arguments as widening them to long double and converting them back;
//   only the caller's own values before the first step may be extended reals, and the
//   batch rounds those in C to the nearest double as the step does. The parameters are
//   converted once, as each step converts them, and cannot change during a batch.
// - The batch makes every result a number with `r * 1`: exact for a number (also -0, an
//   infinity and a NaN) and for a numeric string, which it converts as lua_tonumber
//   does. A result that the step would read as 0 (nil, a Boolean, a table, other text)
//   fails the batch instead, and batches stop for that state. A model found to return
//   numbers only (StatelessModel.h) returns straight into the batch's variables.
// - The auxiliary plot variables are returned by every call and never passed on: the
//   batch keeps the last step's, which is what the step leaves in their slots.
// - A ball only decides where a batch ends; the caller that hands one promises to go on
//   after any step inside it (the basin transient bounds its ball below its escape
//   radius, with room for the rounding of the batch's double arithmetic), so its look
//   at those steps is left out. The test adds no fault of its own that a step lacks:
//   a difference or square that overflows fails the batch like any flag.
// - The flags are tested once, after the batch: clear flags mean that no step faulted,
//   since nothing in the batch clears them. Flags that are set, a Lua error (the model's
//   own, one of memory, one of the loop's conversion) or a step that ran long fail the
//   batch as a whole: values, ComputationAborted and LuaStatus are left alone and no
//   error box is shown, and the caller makes the same steps again one by one. They
//   then fail exactly where and as single steps fail (the first faulting step, its box,
//   the rebuilt Lua state, the state before it), because the batch changed nothing a
//   call can see: batches run only models whose calls are stateless, which write only
//   scratch globals (written before they are read in every call) and keep nothing else
//   (StatelessModel.h). A model with a global counter is not stateless and never runs
//   in batches. Only the garbage that the failed batch left differs, which a model
//   cannot observe; it could only move the point at which a model that fills the
//   memory budget meets its limit, as any earlier computation in the same state could.
// - The Lua state rebuilt after a failure holds no batch code; it is loaded again (from
//   the bytes compiled once per thread) when the new state's first batch needs it.
// - Each step is watched as a call of its own (LongCallWatcher.h). A step that runs
//   long ends the batch before the watcher sees it, and the step is made again as a
//   single, watched step: Stop, the offer of Stop and "Computation stopped" come
//   exactly as for single steps, also for an endless step after one at which the
//   caller would have ended its run. Batches then stop for that state: a model with
//   such long steps gains nothing from them.
#include "stepping/core/StepBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "platform/core/FpFaults.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaModel.h"
#include "shell/core/StatelessModel.h"

namespace {

// The chunk name of the batch code: a Lua error in its own code (a result that is not
// a number) starts with it.
constexpr const char* BatchChunkName = "=step batch";
constexpr const char* BatchErrorPrefix = "step batch:";

// What a Lua 5.1 function may hold: locals, and registers.
constexpr int LuaMaxLocals = 200;
constexpr int LuaMaxRegisters = 250;
// The most steps of one recording batch.
constexpr int MaxRecordingSteps = 128;

// The stack room that every model state reserves (LuaModel.cpp).
constexpr int ReservedStackRoom = 1 + 2 * MaxSlots;

thread_local std::int64_t batchedSteps = 0;
thread_local bool batchesOff = false;

// The shape of a batch: the model's counts, and either the recorded slots and the
// number of steps of code that records them, or the slots of a ball that a loop keeps
// within, or neither.
struct BatchShape {
    int variables;
    int plotVariables;
    int parameters;
    std::span<const int> recorded;
    std::span<const int> ball;
    int steps = 0;   // recording code only (a loop takes its count as an argument)
    bool numbers = false;         // the model returns numbers only: no conversion
    std::uint32_t zeroCentres = 0;   // bit k: the ball's centre is 0 in its slot k

    bool records() const { return !recorded.empty(); }
    bool balled() const { return !ball.empty(); }
    int slots() const { return variables + plotVariables; }
    int width() const { return static_cast<int>(recorded.size()); }
    // The arguments: model, the count (a loop), the variables, the plot variables, the
    // parameters, then a ball's centre and squared radius.
    int arguments() const
    {
        return (records() ? 1 : 2) + slots() + parameters + (balled() ? static_cast<int>(ball.size()) + 1 : 0);
    }
    // Recording code returns its values, then the state; a loop with a ball the steps
    // it made, then the state; a plain loop the state.
    int results() const { return records() ? steps * width() + slots() : (balled() ? 1 : 0) + slots(); }
    // The loop's step counter as lua_getlocal counts: the arguments, the three hidden
    // locals of the numeric for, then `i`. Recording code has one step per line.
    int stepLocal() const { return records() ? WatchStepByLine : arguments() + 4; }

    // The most steps that recording code of this shape can make: every recorded value
    // takes a local and, for the return, a register; a step takes a local per slot
    // and the registers of its call.
    int recordingCapacity() const
    {
        const int call = 1 + variables + parameters;
        const int byLocals = (LuaMaxLocals - arguments() - slots()) / width();
        const int byRegisters = (LuaMaxRegisters - arguments() - std::max(slots(), call) - slots()) / (2 * width());
        return std::clamp(std::min(byLocals, byRegisters), 0, MaxRecordingSteps);
    }
};

// A name of the batch's source: a letter and a number ("x1", "p3"). Built by
// appending, which g++ 12's Release build does not take for an overlapping copy.
std::string numbered(char letter, int number)
{
    std::string name(1, letter);
    name += std::to_string(number);
    return name;
}

// "x1, x2, ..., xcount" (empty for none).
std::string numberedList(char letter, int count)
{
    std::string names;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            names += ", ";
        names += numbered(letter, i);
    }
    return names;
}

// The lists that are not empty, joined by ", ".
std::string joined(std::initializer_list<std::string> lists)
{
    std::string all;
    for (const std::string& list : lists) {
        if (list.empty())
            continue;
        if (!all.empty())
            all += ", ";
        all += list;
    }
    return all;
}

// The local that holds slot `slot`: a variable xi or a plot variable aj.
std::string slotLocal(const BatchShape& shape, int slot)
{
    return slot <= shape.variables ? numbered('x', slot) : numbered('a', slot - shape.variables);
}

// One step: the call, and its results made numbers in the slot locals (a model that
// returns numbers only returns straight into them).
std::string stepSource(const BatchShape& shape)
{
    const std::string call =
        " = model(" + joined({numberedList('x', shape.variables), numberedList('p', shape.parameters)}) + ")";
    if (shape.numbers)
        return joined({numberedList('x', shape.variables), numberedList('a', shape.plotVariables)}) + call;
    std::string step = "local ";
    step += numberedList('r', shape.slots());
    step += call;
    for (int slot = 1; slot <= shape.slots(); ++slot) {
        step += " ";
        step += slotLocal(shape, slot);
        step += " = ";
        step += numbered('r', slot);
        step += " * 1";
    }
    return step;
}

// One recording step, on one line: the step, then its recorded values in v(first) on.
std::string recordingStep(const BatchShape& shape, int step)
{
    std::string line = "do ";
    line += stepSource(shape);
    line += " end local ";
    const int first = (step - 1) * shape.width();
    for (int k = 1; k <= shape.width(); ++k) {
        if (k > 1)
            line += ", ";
        line += numbered('v', first + k);
    }
    line += " = ";
    for (int k = 1; k <= shape.width(); ++k) {
        if (k > 1)
            line += ", ";
        line += slotLocal(shape, shape.recorded[static_cast<std::size_t>(k - 1)]);
    }
    line += "\n";
    return line;
}

// The test that ends a loop after a step outside its ball: the differences from the
// centre c1, c2, ... (a centre of 0 needs no subtraction), their squares summed in
// order, against the squared radius w.
std::string ballTest(const BatchShape& shape)
{
    std::string test;
    std::string sum;
    for (std::size_t k = 1; k <= shape.ball.size(); ++k) {
        std::string d = slotLocal(shape, shape.ball[k - 1]);
        if (k > 32 || !(shape.zeroCentres >> (k - 1) & 1)) {
            test += "local " + numbered('d', static_cast<int>(k)) + " = " + d + " - " + numbered('c', static_cast<int>(k));
            test += " ";
            d = numbered('d', static_cast<int>(k));
        }
        if (k > 1)
            sum += " + ";
        sum += d + " * " + d;
    }
    test += "if not (" + sum + " <= w) then n = -i break end";
    return test;
}

// The batch code of a shape. The logistic map's loop:
//     return function(model, n, x1, p1)
//     for i = 1, n do
//     local r1 = model(x1, p1) x1 = r1 * 1
//     end
//     return x1
//     end
// With a ball around c1 in x it returns first the steps it made, negative when the
// last of them left the ball:
//     return function(model, n, x1, p1, c1, w)
//     for i = 1, n do
//     local r1 = model(x1, p1) x1 = r1 * 1
//     local d1 = x1 - c1 if not (d1 * d1 <= w) then n = -i break end
//     end
//     return n, x1
//     end
// The code that records x for two steps has each step on a line of its own:
//     return function(model, x1, p1)
//     do local r1 = model(x1, p1) x1 = r1 * 1 end local v1 = x1
//     do local r1 = model(x1, p1) x1 = r1 * 1 end local v2 = x1
//     return v1, v2, x1
//     end
std::string batchSource(const BatchShape& shape)
{
    const std::string state = joined({numberedList('x', shape.variables), numberedList('a', shape.plotVariables)});
    std::string source = "return function(";
    source += joined({shape.records() ? "model" : "model, n", state, numberedList('p', shape.parameters),
                      shape.balled() ? joined({numberedList('c', static_cast<int>(shape.ball.size())), "w"}) : ""});
    source += ")\n";
    if (!shape.records()) {
        source += "for i = 1, n do\n";
        source += stepSource(shape);
        if (shape.balled()) {
            source += "\n";
            source += ballTest(shape);
        }
        source += "\nend\nreturn ";
        source += joined({shape.balled() ? "n" : "", state});
        source += "\nend\n";
        return source;
    }
    for (int step = 1; step <= shape.steps; ++step)
        source += recordingStep(shape, step);
    source += "return ";
    source += joined({numberedList('v', shape.steps * shape.width()), state});
    source += "\nend\n";
    return source;
}

// This thread's shapes are numbered, with their compiled chunk, and each model state
// keeps the batch function of shape k in registry slot FirstBatchSlot + k. (A run asks
// for the same shape batch after batch: the last one is looked at first.)
struct KnownShape {
    int variables, plotVariables, parameters, steps;
    bool numbers;
    std::uint32_t zeroCentres;
    std::vector<int> recorded;
    std::vector<int> ball;
    std::string chunk;   // the compiled bytes, once they have been made
};
thread_local std::vector<KnownShape> knownShapes;

int shapeNumber(const BatchShape& shape)
{
    thread_local std::size_t last = 0;
    const auto isShape = [&shape](const KnownShape& k) {
        return k.variables == shape.variables && k.plotVariables == shape.plotVariables
               && k.parameters == shape.parameters && k.steps == shape.steps && k.numbers == shape.numbers
               && k.zeroCentres == shape.zeroCentres && std::ranges::equal(k.recorded, shape.recorded)
               && std::ranges::equal(k.ball, shape.ball);
    };
    if (last < knownShapes.size() && isShape(knownShapes[last]))
        return static_cast<int>(last);
    last = static_cast<std::size_t>(std::find_if(knownShapes.begin(), knownShapes.end(), isShape)
                                    - knownShapes.begin());
    if (last == knownShapes.size())
        knownShapes.push_back({shape.variables, shape.plotVariables, shape.parameters, shape.steps, shape.numbers,
                               shape.zeroCentres, std::vector<int>(shape.recorded.begin(), shape.recorded.end()),
                               std::vector<int>(shape.ball.begin(), shape.ball.end()), {}});
    return static_cast<int>(last);
}
int batchSlot(int shape) { return FirstBatchSlot + shape; }

struct BatchRequest {
    const BatchShape* shape;
    int number;
};

// Loads the batch function of a shape into its slot, compiled from its source the
// first time on this thread, or stores false there when it does not compile; in a
// protected call, since it allocates.
int makeBatchFunction(lua_State* L)
{
    const BatchRequest& request = *static_cast<const BatchRequest*>(lua_touserdata(L, 1));
    std::string& chunk = knownShapes[static_cast<std::size_t>(request.number)].chunk;
    int status = 0;
    if (chunk.empty()) {
        const std::string source = batchSource(*request.shape);
        status = luaL_loadbuffer(L, source.data(), source.size(), BatchChunkName);
        if (status == 0 && !dumpLuaFunction(L, chunk))
            chunk.clear();
    } else {
        status = luaL_loadbuffer(L, chunk.data(), chunk.size(), BatchChunkName);
    }
    const bool made = status == 0 && lua_pcall(L, 0, 1, 0) == 0 && lua_isfunction(L, -1);
    if (!made)
        lua_pushboolean(L, 0);
    lua_rawseti(L, LUA_REGISTRYINDEX, batchSlot(request.number));
    return 0;
}

// Pushes the batch function of a shape, made first if the state has none; false when
// there is none to be had.
bool pushBatchFunction(lua_State* L, const BatchShape& shape)
{
    const int number = shapeNumber(shape);
    lua_rawgeti(L, LUA_REGISTRYINDEX, batchSlot(number));
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        BatchRequest request{&shape, number};
        if (lua_cpcall(L, makeBatchFunction, &request) != 0)
            return false;
        lua_rawgeti(L, LUA_REGISTRYINDEX, batchSlot(number));
    }
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

// How the model's calls are judged, as long as batches may run (else Stateful).
ModelCalls modelCalls(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, StatelessModelSlot);
    const auto calls = static_cast<ModelCalls>(static_cast<int>(lua_tonumber(L, -1)));
    lua_pop(L, 1);
    return calls;
}

bool batchesAllowed(lua_State* L) { return modelCalls(L) != ModelCalls::Stateful; }

// The slot exists, so this store allocates nothing.
void stopBatches(lua_State* L)
{
    lua_pushnumber(L, static_cast<int>(ModelCalls::Stateful));
    lua_rawseti(L, LUA_REGISTRYINDEX, StatelessModelSlot);
}

// Pushes a value as the step converts it; false for a finite value beyond the double
// range, whose step fails (the single step then meets it).
bool pushModelNumber(lua_State* L, long double value)
{
    const double converted = static_cast<double>(value);
    if (std::isinf(converted) && !std::isinf(value))
        return false;
    lua_pushnumber(L, converted);
    return true;
}

// Whether the error on top of the stack came from the batch's own code.
bool isBatchError(lua_State* L)
{
    // Only a string is read: converting another value could allocate.
    if (lua_type(L, -1) != LUA_TSTRING)
        return false;
    return std::strncmp(lua_tostring(L, -1), BatchErrorPrefix, std::strlen(BatchErrorPrefix)) == 0;
}

// The shape of a batch of this model, when the model allows one (see stepBatchLength).
std::optional<BatchShape> batchShape(const ModelState& s, std::span<const int> recorded, const StateBall* ball)
{
    if (batchesOff || s.ModelKind != ModelKindDiscrete || s.NoiseEnabled || !s.LuaState)
        return std::nullopt;
    const ModelCalls calls = modelCalls(s.LuaState);
    if (calls == ModelCalls::Stateful)
        return std::nullopt;
    BatchShape shape{s.NumVariables, s.NumAuxPlotVars, s.NumParameters, recorded,
                     ball ? std::span<const int>(ball->measured) : std::span<const int>{}};
    shape.numbers = calls == ModelCalls::StatelessNumbers;
    if (shape.slots() > MaxSlots || shape.parameters > MaxSlots || shape.arguments() + 1 > ReservedStackRoom)
        return std::nullopt;
    const auto isSlot = [&shape](int slot) { return slot >= 1 && slot <= shape.slots(); };
    if (!std::ranges::all_of(shape.recorded, isSlot) || !std::ranges::all_of(shape.ball, isSlot))
        return std::nullopt;
    if (ball) {
        if (!recorded.empty() || ball->measured.empty() || ball->centre.size() != ball->measured.size()
            || !(ball->within >= 0))
            return std::nullopt;
        for (std::size_t k = 0; k < ball->centre.size() && k < 32; ++k)
            if (ball->centre[k] == 0)
                shape.zeroCentres |= std::uint32_t{1} << k;
    }
    return shape;
}

int mostSteps(const BatchShape& shape) { return shape.records() ? shape.recordingCapacity() : MaxBatchSteps; }

int lengthOf(const std::optional<BatchShape>& shape, std::int64_t wanted)
{
    return shape && wanted > 0 ? static_cast<int>(std::min<std::int64_t>(wanted, mostSteps(*shape))) : 0;
}

}

int stepBatchLength(const ModelState& s, std::int64_t wanted, std::span<const int> recorded)
{
    return lengthOf(batchShape(s, recorded, nullptr), wanted);
}

int stepBatchLength(const ModelState& s, std::int64_t wanted, const StateBall& ball)
{
    return lengthOf(batchShape(s, {}, &ball), wanted);
}

namespace {

BallBatch runBatch(ModelState& s, TStateVector& values, int length, std::span<const int> recorded,
                   std::vector<double>& record, const StateBall* ball)
{
    std::optional<BatchShape> checked = batchShape(s, recorded, ball);
    if (!checked || length < MinBatchSteps || length > mostSteps(*checked))
        return {};
    BatchShape& shape = *checked;
    if (shape.records())
        shape.steps = length;
    lua_State* L = s.LuaState;

    lua_settop(L, 0);
    if (!pushBatchFunction(L, shape))
        return {};
    pushModelFunction(L);
    if (!shape.records())
        lua_pushnumber(L, length);
    bool convertible = lua_isfunction(L, 2);
    for (int i = 1; i <= s.NumVariables && convertible; ++i)
        convertible = pushModelNumber(L, values[i]);
    for (int j = 1; j <= s.NumAuxPlotVars && convertible; ++j)
        lua_pushnumber(L, 0);   // overwritten by the first step
    for (int j = 1; j <= s.NumParameters && convertible; ++j)
        convertible = pushModelNumber(L, s.ParameterValues[j]);
    if (!convertible) {
        lua_settop(L, 0);
        return {};
    }
    if (ball) {
        for (double c : ball->centre)
            lua_pushnumber(L, c);
        lua_pushnumber(L, ball->within);
    }

    if (fpFaultRaised())
        clearFpFaults();
    beginWatchedBatch(L, shape.stepLocal());
    const int status = lua_pcall(L, shape.arguments(), shape.results(), 0);
    const bool ranLong = endWatchedBatch(L);
    if (status != 0 || fpFaultRaised()) {
        if (ranLong || (status != 0 && isBatchError(L)))
            stopBatches(L);
        lua_settop(L, 0);
        return {};
    }

    // Recording code: its values, step after step, then the state; a loop with a ball:
    // the steps it made, then the state; a plain loop: the state.
    const int made = shape.balled() ? static_cast<int>(lua_tonumber(L, 1)) : length;
    const BallBatch batch{std::abs(made), made < 0};
    const int recordedValues = length * shape.width();
    record.resize(static_cast<std::size_t>(recordedValues));
    for (int k = 0; k < recordedValues; ++k)
        record[static_cast<std::size_t>(k)] = lua_tonumber(L, k + 1);
    const int state = shape.balled() ? 2 : recordedValues + 1;
    for (int i = 0; i < shape.slots(); ++i)
        values[i + 1] = lua_tonumber(L, state + i);
    lua_settop(L, 0);
    s.LuaStatus = 0;
    batchedSteps += batch.steps;
    return batch;
}

}

bool runStepBatch(ModelState& s, TStateVector& values, int length, std::span<const int> recorded,
                  std::vector<double>& record)
{
    return runBatch(s, values, length, recorded, record, nullptr).steps > 0;
}

BallBatch runStepBatchInside(ModelState& s, TStateVector& values, int length, const StateBall& ball)
{
    thread_local std::vector<double> noRecord;
    return runBatch(s, values, length, {}, noRecord, &ball);
}

bool stepBatchesAllowed(const ModelState& s) { return s.LuaState && batchesAllowed(s.LuaState); }

std::int64_t stepsMadeInBatches() { return batchedSteps; }

StepBatchesOff::StepBatchesOff() : m_wereOff(batchesOff) { batchesOff = true; }

StepBatchesOff::~StepBatchesOff() { batchesOff = m_wereOff; }
