// Step batches: the Lua code around `model`, made once per model state and shape of
// batch, and its call. A batch that records nothing is a loop, which may end early when
// its state leaves a ball; one that records slots is straight-line code, step after
// step, that keeps every recorded value in a register of its own and returns them all
// (storing them in a table would cost more than the step saves). Where the model allows,
// its text is written into the batch code in place of each call of `model`, which
// saves the call.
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
//   in batches. What else a failed call leaves in the state cannot reach a stateless
//   model's later calls either: the garbage of the failed batch only matters to a call
//   that could fill the memory budget, and a stateless model makes no string without
//   bound; how deep calls may nest once they have met Lua's limit only matters to a
//   model that recurses, and a stateless model never calls `model`.
// - The model's text written into the batch code does what a call of `model` does:
//   each step declares the model's variables and parameters as locals of its own, from
//   the state and the parameters (a text that changes a parameter changes its own copy,
//   as in a call), runs the text in the same block and takes, as the call returns,
//   the variables and plot variables that the text leaves visible there. Only a model
//   whose `model` returns at its end alone, and whose text is short and uses none of
//   the batch's own names, is written in, and only under the names that its chunk was
//   made with (a parameter file may rename the values of a loaded model, whose `model`
//   keeps the old names; two models may share a text under different names); the text
//   runs one call level higher than in a batch that calls `model`, as deep as in a
//   single step.
//   Its constants join the batch code's own, which therefore hold no 0: Lua keeps 0 and
//   -0 as one constant, the first written, and a text's -0 would read as 0.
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
#include <string_view>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "platform/core/FpFaults.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelHeader.h"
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
// The longest model text written into batch code. Written in, a text saves a call per
// step, which only a short text notices; a long one would cost more to compile, once
// for each step of recording code (and Lua's compiler takes time quadratic in the
// length of some texts, a chain of "or"), than it could ever save.
constexpr std::size_t MaxWrittenTextBytes = 2048;

// The stack room that every model state reserves (LuaModel.cpp).
constexpr int ReservedStackRoom = 1 + 2 * MaxSlots;

thread_local std::int64_t batchedSteps = 0;
thread_local bool batchesOff = false;

// The names of the batch code's own values (its step counter is BatchStepName, which
// begins so too): the model's text may use any other name.
constexpr const char* OwnPrefix = "_batch_";

// A model text that the batch code runs in place of calls of `model`, and the names of
// the values it declares for it: the variables and plot variables, then the parameters.
struct WrittenText {
    std::string names;
    std::string text;
};

// The shape of a batch: the model's counts (and, when its text runs in the batch code,
// the text and its names), and either the recorded slots and the number of steps of
// code that records them, or the slots of a ball that a loop keeps within, or neither.
struct BatchShape {
    int variables;
    int plotVariables;
    int parameters;
    std::span<const int> recorded;
    std::span<const int> ball;
    int steps = 0;   // recording code only (a loop takes its count as an argument)
    bool numbers = false;            // the model returns numbers only: no conversion
    std::uint32_t zeroCentres = 0;   // bit k: the ball's centre is 0 in its slot k
    const WrittenText* text = nullptr;     // the model text, written into the code
    const ModelState* names = nullptr;     // the model's names, for its text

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
    // The step counter `_batch_i`, as lua_getlocal counts: in a loop the arguments, the
    // three hidden locals of the numeric for, then the counter; in recording code the
    // first local after the arguments.
    int stepLocal() const { return records() ? arguments() + 1 : arguments() + 4; }

    // The most steps that recording code of this shape can make: every recorded value
    // takes a local and, for the return, a register; a step takes a local per slot
    // and the registers of its call (the model's text, written in, may need more: its
    // code then does not compile, and the batch calls `model` instead).
    int recordingCapacity() const
    {
        const int call = 1 + variables + parameters;
        const int byLocals = (LuaMaxLocals - arguments() - 1 - slots()) / width();
        const int byRegisters =
            (LuaMaxRegisters - arguments() - 1 - std::max(slots(), call) - slots()) / (2 * width());
        return std::clamp(std::min(byLocals, byRegisters), 0, MaxRecordingSteps);
    }
};

// A name of the batch's own: the prefix and a letter with a number ("_batch_x1"), or a
// word. Built by appending, which g++ 12's Release build does not take for an
// overlapping copy.
std::string own(const char* word)
{
    std::string name = OwnPrefix;
    name += word;
    return name;
}
std::string own(char letter, int number)
{
    std::string name = OwnPrefix;
    name += letter;
    name += std::to_string(number);
    return name;
}

// The pieces, one after the other. (Appending: g++ 12's Release build takes a text
// put together with + for an overlapping copy.)
std::string concat(std::initializer_list<std::string_view> pieces)
{
    std::string whole;
    for (std::string_view piece : pieces)
        whole += piece;
    return whole;
}

// "_batch_x1, _batch_x2, ..." up to count (empty for none).
std::string ownList(char letter, int count)
{
    std::string names;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            names += ", ";
        names += own(letter, i);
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

// The batch's value of slot `slot`: a variable _batch_xi or a plot variable _batch_aj.
std::string slotValue(const BatchShape& shape, int slot)
{
    return slot <= shape.variables ? own('x', slot) : own('a', slot - shape.variables);
}

// The state's values, in slot order.
std::string stateValues(const BatchShape& shape)
{
    return joined({ownList('x', shape.variables), ownList('a', shape.plotVariables)});
}

// The names of a name table from 1 to count, joined by ", ".
std::string namesOf(const NameTable& names, int from, int to)
{
    std::string list;
    for (int i = from; i <= to; ++i) {
        if (!list.empty())
            list += ", ";
        list += names[i];
    }
    return list;
}

// Results into the state's values: numbers as they are, anything else through `* 1`.
std::string intoState(const BatchShape& shape, const std::vector<std::string>& results)
{
    std::string line = stateValues(shape) + " = ";
    for (std::size_t k = 0; k < results.size(); ++k) {
        if (k > 0)
            line += ", ";
        line += results[k];
        if (!shape.numbers)
            line += " * 1";
    }
    return line;
}

// One step. With the model's text: its parameters as locals of their own (the text may
// change them), the text, and what `model` would return; otherwise a call of `model`.
std::string stepSource(const BatchShape& shape)
{
    std::vector<std::string> results;
    if (shape.text) {
        const ModelState& m = *shape.names;
        for (int slot = 1; slot <= shape.slots(); ++slot)
            results.push_back(m.VariableNames[slot]);
        return concat({"local ",
                       joined({namesOf(m.VariableNames, 1, shape.variables),
                               namesOf(m.ParameterNames, 1, shape.parameters)}),
                       " = ", joined({ownList('x', shape.variables), ownList('p', shape.parameters)}), "\n",
                       shape.text->text, "\n", intoState(shape, results)});
    }
    const std::string call =
        concat({own("model"), "(", joined({ownList('x', shape.variables), ownList('p', shape.parameters)}), ")"});
    if (shape.numbers)
        return concat({stateValues(shape), " = ", call});
    for (int slot = 1; slot <= shape.slots(); ++slot)
        results.push_back(own('r', slot));
    return concat({"local ", ownList('r', shape.slots()), " = ", call, " ", intoState(shape, results)});
}

// The test that ends a loop after a step outside its ball: the differences from the
// centre _batch_c1, ... (a centre of 0 needs no subtraction), their squares summed in
// order, against the squared radius _batch_w.
std::string ballTest(const BatchShape& shape)
{
    std::string test;
    std::string sum;
    for (std::size_t k = 1; k <= shape.ball.size(); ++k) {
        std::string d = slotValue(shape, shape.ball[k - 1]);
        if (k > 32 || !(shape.zeroCentres >> (k - 1) & 1)) {
            const std::string difference = own('d', static_cast<int>(k));
            test += concat({"local ", difference, " = ", d, " - ", own('c', static_cast<int>(k)), " "});
            d = difference;
        }
        if (k > 1)
            sum += " + ";
        sum += concat({d, " * ", d});
    }
    return concat({test, "if not (", sum, " <= ", own("w"), ") then ", own("n"), " = -", BatchStepName, " break end"});
}

// The batch code of a shape. The logistic map's loop, x = a*x*(1-x) written in:
//     return function(_batch_model, _batch_n, _batch_x1, _batch_p1)
//     for _batch_i = 1, _batch_n do
//     local x, a = _batch_x1, _batch_p1
//     x = a*x*(1-x)
//     _batch_x1 = x
//     end
//     return _batch_x1
//     end
// With a ball around _batch_c1 in x it returns first the steps it made, negative when
// the last of them left the ball; each step ends in
//     local _batch_d1 = _batch_x1 - _batch_c1
//     if not (_batch_d1 * _batch_d1 <= _batch_w) then _batch_n = -_batch_i break end
// The code that records x for two steps runs them one after the other:
//     return function(_batch_model, _batch_x1, _batch_p1)
//     local _batch_i, _batch_v1, _batch_v2 = 1
//     _batch_i = 1 do ... end _batch_v1 = _batch_x1
//     _batch_i = 2 do ... end _batch_v2 = _batch_x1
//     return _batch_v1, _batch_v2, _batch_x1
//     end
std::string batchSource(const BatchShape& shape)
{
    std::string source = "return function(";
    source += joined({own("model"), shape.records() ? "" : own("n"), stateValues(shape), ownList('p', shape.parameters),
                      shape.balled() ? joined({ownList('c', static_cast<int>(shape.ball.size())), own("w")}) : ""});
    source += ")\n";
    if (!shape.records()) {
        source += concat({"for ", BatchStepName, " = 1, ", own("n"), " do\n", stepSource(shape)});
        if (shape.balled())
            source += concat({"\n", ballTest(shape)});
        source += "\nend\nreturn ";
        source += joined({shape.balled() ? own("n") : "", stateValues(shape)});
        source += "\nend\n";
        return source;
    }
    const int values = shape.steps * shape.width();
    // The step counter is a number from the start, for the watch (and not 0, see above).
    source += concat({"local ", joined({std::string(BatchStepName), ownList('v', values)}), " = 1\n"});
    for (int step = 1; step <= shape.steps; ++step) {
        source += concat({BatchStepName, " = ", std::to_string(step), " do\n", stepSource(shape), "\nend"});
        for (int k = 1; k <= shape.width(); ++k)
            source += concat({" ", own('v', (step - 1) * shape.width() + k), " = ",
                              slotValue(shape, shape.recorded[static_cast<std::size_t>(k - 1)])});
        source += "\n";
    }
    source += concat({"return ", joined({ownList('v', values), stateValues(shape)}), "\nend\n"});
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
    std::string text;    // the model text written in, or empty
    std::string names;   // the names it is written in with
    std::string chunk;   // the compiled bytes, once they have been made
};
thread_local std::vector<KnownShape> knownShapes;

int shapeNumber(const BatchShape& shape)
{
    thread_local std::size_t last = 0;
    static const WrittenText noText;
    const WrittenText& text = shape.text ? *shape.text : noText;
    const auto isShape = [&shape, &text](const KnownShape& k) {
        return k.variables == shape.variables && k.plotVariables == shape.plotVariables
               && k.parameters == shape.parameters && k.steps == shape.steps && k.numbers == shape.numbers
               && k.zeroCentres == shape.zeroCentres && std::ranges::equal(k.recorded, shape.recorded)
               && std::ranges::equal(k.ball, shape.ball) && k.text == text.text && k.names == text.names;
    };
    if (last < knownShapes.size() && isShape(knownShapes[last]))
        return static_cast<int>(last);
    last = static_cast<std::size_t>(std::find_if(knownShapes.begin(), knownShapes.end(), isShape)
                                    - knownShapes.begin());
    if (last == knownShapes.size())
        knownShapes.push_back({shape.variables, shape.plotVariables, shape.parameters, shape.steps, shape.numbers,
                               shape.zeroCentres, std::vector<int>(shape.recorded.begin(), shape.recorded.end()),
                               std::vector<int>(shape.ball.begin(), shape.ball.end()), text.text, text.names,
                               {}});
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
        std::string source = batchSource(*request.shape);
        status = luaL_loadbuffer(L, source.data(), source.size(), BatchChunkName);
        // A text too large for the batch's function: the batch calls `model` instead.
        if (status != 0 && request.shape->text) {
            lua_pop(L, 1);
            BatchShape calling = *request.shape;
            calling.text = nullptr;
            source = batchSource(calling);
            status = luaL_loadbuffer(L, source.data(), source.size(), BatchChunkName);
        }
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
ModelCalls batchedModelCalls(const ModelState& s)
{
    lua_State* L = s.LuaState;
    lua_rawgeti(L, LUA_REGISTRYINDEX, BatchesStoppedSlot);
    const bool stopped = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return stopped ? ModelCalls::Stateful : judgedModelCalls(s);
}

// The slot exists, so this store allocates nothing.
void stopBatches(lua_State* L)
{
    lua_pushboolean(L, 1);
    lua_rawseti(L, LUA_REGISTRYINDEX, BatchesStoppedSlot);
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

// The model's text, when the batch may run it in place of calls of `model`: the model
// returns only at its end, its chunk is the one that its names and the text make, the
// text is not longer than MaxWrittenTextBytes and uses none of the batch's own names.
// (Kept for the model and names of the thread's last batch: a run asks for it batch
// after batch.)
const WrittenText* textToWriteIn(const ModelState& s)
{
    struct Text {
        std::string chunk;
        std::string names;
        std::optional<WrittenText> written;
    };
    thread_local Text last;
    thread_local std::string names;
    names = namesOf(s.VariableNames, 1, s.NumVariables + s.NumAuxPlotVars);
    names += "; ";
    names += namesOf(s.ParameterNames, 1, s.NumParameters);
    if (last.chunk != s.ModelChunk || last.names != names) {
        last.chunk = s.ModelChunk;
        last.names = names;
        last.written.reset();
        std::optional<std::string> text = modelTextOf(s);
        if (text && text->size() <= MaxWrittenTextBytes && last.chunk.find(OwnPrefix) == std::string::npos)
            last.written = WrittenText{names, std::move(*text)};
    }
    return last.written && modelReturnsAtItsEnd(s) ? &*last.written : nullptr;
}

// The shape of a batch of this model, when the model allows one (see stepBatchLength).
std::optional<BatchShape> batchShape(const ModelState& s, std::span<const int> recorded, const StateBall* ball)
{
    if (batchesOff || s.ModelKind != ModelKindDiscrete || s.NoiseEnabled || !s.LuaState)
        return std::nullopt;
    const ModelCalls calls = batchedModelCalls(s);
    if (calls == ModelCalls::Stateful)
        return std::nullopt;
    BatchShape shape{s.NumVariables, s.NumAuxPlotVars, s.NumParameters, recorded,
                     ball ? std::span<const int>(ball->measured) : std::span<const int>{}};
    shape.numbers = calls == ModelCalls::StatelessNumbers;
    shape.text = textToWriteIn(s);
    shape.names = &s;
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

// A batch of `wanted` steps, or of as many as its shape allows when `upTo`.
BallBatch runBatch(ModelState& s, TStateVector& values, std::int64_t wanted, bool upTo,
                   std::span<const int> recorded, std::vector<double>& record, const StateBall* ball)
{
    std::optional<BatchShape> checked = batchShape(s, recorded, ball);
    const int length = lengthOf(checked, wanted);
    if (length < MinBatchSteps || (!upTo && length != wanted))
        return {length, 0, false};
    BatchShape& shape = *checked;
    if (shape.records())
        shape.steps = length;
    lua_State* L = s.LuaState;

    const BallBatch failed{length, 0, false};
    lua_settop(L, 0);
    if (!pushBatchFunction(L, shape))
        return failed;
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
        return failed;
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
        return failed;
    }

    // Recording code: its values, step after step, then the state; a loop with a ball:
    // the steps it made, then the state; a plain loop: the state.
    const int made = shape.balled() ? static_cast<int>(lua_tonumber(L, 1)) : length;
    const BallBatch batch{length, std::abs(made), made < 0};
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
    return runBatch(s, values, length, false, recorded, record, nullptr).steps > 0;
}

BallBatch runStepBatchInside(ModelState& s, TStateVector& values, std::int64_t wanted, const StateBall& ball)
{
    thread_local std::vector<double> noRecord;
    return runBatch(s, values, wanted, true, {}, noRecord, &ball);
}

bool stepBatchesAllowed(const ModelState& s)
{
    return s.LuaState && batchedModelCalls(s) != ModelCalls::Stateful;
}

std::int64_t stepsMadeInBatches() { return batchedSteps; }

bool stepBatchesRunModelText(const ModelState& s) { return textToWriteIn(s) != nullptr; }

StepBatchesOff::StepBatchesOff() : m_wereOff(batchesOff) { batchesOff = true; }

StepBatchesOff::~StepBatchesOff() { batchesOff = m_wereOff; }
