// Reading a compiled model chunk to tell whether its calls are stateless.
#include "shell/core/StatelessModel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace {

// The Lua 5.1 opcodes (lopcodes.h).
enum Opcode {
    OpMove, OpLoadK, OpLoadBool, OpLoadNil, OpGetUpval, OpGetGlobal, OpGetTable, OpSetGlobal, OpSetUpval,
    OpSetTable, OpNewTable, OpSelf, OpAdd, OpSub, OpMul, OpDiv, OpMod, OpPow, OpUnm, OpNot, OpLen, OpConcat,
    OpJmp, OpEq, OpLt, OpLe, OpTest, OpTestSet, OpCall, OpTailCall, OpReturn, OpForLoop, OpForPrep, OpTForLoop,
    OpSetList, OpClose, OpClosure, OpVararg,
};

struct Instruction {
    int op, a, b, c, sbx;
};

Instruction decode(std::uint32_t word)
{
    const int bx = static_cast<int>(word >> 14);
    return {static_cast<int>(word & 0x3F), static_cast<int>((word >> 6) & 0xFF), static_cast<int>(word >> 23),
            static_cast<int>((word >> 14) & 0x1FF), bx - 131071};
}

constexpr int ConstantBit = 256;   // an RK operand naming a constant

struct Function {
    int upvalues = 0;
    int parameters = 0;
    int isVararg = 0;
    std::vector<Instruction> code;
    std::vector<std::string> strings;   // the string constants, by constant index
    std::vector<bool> isString;
    std::vector<bool> isNumber;
    std::vector<Function> nested;
};

// Reads the dump as ldump.c writes it for this build (checked against the header).
class DumpReader {
public:
    explicit DumpReader(const std::string& bytes) : m_bytes(bytes) {}

    bool readHeader()
    {
        static const unsigned char expected[] = {0x1B, 'L', 'u', 'a', 0x51, 0, 1, sizeof(int), sizeof(std::size_t),
                                                 4, sizeof(lua_Number), 0};
        if (m_bytes.size() < sizeof expected || std::memcmp(m_bytes.data(), expected, sizeof expected) != 0)
            return false;
        m_at = sizeof expected;
        return true;
    }

    bool readFunction(Function& f, int depth = 0)
    {
        if (depth > 2)
            return false;
        skipString();
        skip(2 * sizeof(int));
        f.upvalues = byte();
        f.parameters = byte();
        f.isVararg = byte();
        byte();   // registers
        const int codeSize = integer();
        for (int i = 0; i < codeSize && m_ok; ++i)
            f.code.push_back(decode(word()));
        const int constants = integer();
        for (int k = 0; k < constants && m_ok; ++k) {
            const int type = byte();
            f.isString.push_back(type == LUA_TSTRING);
            f.isNumber.push_back(type == LUA_TNUMBER);
            f.strings.emplace_back();
            if (type == LUA_TBOOLEAN)
                byte();
            else if (type == LUA_TNUMBER)
                skip(sizeof(lua_Number));
            else if (type == LUA_TSTRING)
                f.strings.back() = string();
            else if (type != LUA_TNIL)
                m_ok = false;
        }
        const int functions = integer();
        for (int p = 0; p < functions && m_ok; ++p) {
            f.nested.emplace_back();
            m_ok = readFunction(f.nested.back(), depth + 1);
        }
        skip(static_cast<std::size_t>(std::max(integer(), 0)) * sizeof(int));   // line numbers
        const int locals = integer();
        for (int l = 0; l < locals && m_ok; ++l) {
            skipString();
            skip(2 * sizeof(int));
        }
        const int upvalueNames = integer();
        for (int u = 0; u < upvalueNames && m_ok; ++u)
            skipString();
        return m_ok;
    }

private:
    void skip(std::size_t n)
    {
        if (n > m_bytes.size() - m_at) {
            m_ok = false;
            m_at = m_bytes.size();
            return;
        }
        m_at += n;
    }
    int byte()
    {
        if (m_at >= m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }
    template <typename T>
    T value()
    {
        T v{};
        if (sizeof v > m_bytes.size() - m_at) {
            m_ok = false;
            return v;
        }
        std::memcpy(&v, m_bytes.data() + m_at, sizeof v);
        m_at += sizeof v;
        return v;
    }
    int integer()
    {
        const int v = value<int>();
        if (v < 0)
            m_ok = false;
        return m_ok ? v : 0;
    }
    std::uint32_t word() { return value<std::uint32_t>(); }
    std::string string()
    {
        const std::size_t size = value<std::size_t>();
        if (size == 0 || size > m_bytes.size() - m_at) {
            m_ok = m_ok && size == 0;
            return {};
        }
        std::string s(m_bytes.data() + m_at, size - 1);   // the dump keeps the terminating 0
        m_at += size;
        return s;
    }
    void skipString() { string(); }

    const std::string& m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Names through which a call could have an effect, reach other state, or get round the
// rules above. Any string constant with such a name refuses the model, whatever its use.
// Besides effects and ways to other state:
// - the globals table as a value (a library function such as string.gsub reads it by
//   keys made at run time, the globals that earlier calls wrote among them);
// - `model` itself: a call that recurses may nest too deep, and how deep a state lets
//   calls nest depends on whether it has met that limit before;
// - the functions that make strings without bound (rep, gsub, format): a call that fills
//   the memory budget fails or not by the garbage of the calls before it;
// - tostring, whose text for a table or a function is its address, which differs from
//   one Lua state to another.
bool isForbiddenName(std::string_view name)
{
    static const std::set<std::string_view> forbidden = {
        "print", "random", "randomseed", "collectgarbage", "gcinfo", "getfenv", "setfenv", "getmetatable",
        "setmetatable", "rawget", "rawset", "next", "pairs", "ipairs", "load", "loadstring", "dofile",
        "loadfile", "require", "module", "pcall", "xpcall", "coroutine", "table", "os", "io", "debug",
        "package", "newproxy", "dump", "_G", "model", "rep", "gsub", "format", "tostring",
    };
    return forbidden.count(name) > 0;
}

bool isAllowedOpcode(int op)
{
    switch (op) {
    case OpGetUpval:
    case OpSetUpval:
    case OpSetTable:
    case OpNewTable:
    case OpConcat:   // strings without bound, as rep
    case OpTForLoop:
    case OpSetList:
    case OpClosure:
    case OpVararg:
        return false;
    default:
        return op >= OpMove && op <= OpVararg;
    }
}

// The string constant that an operand names, or null.
const std::string* constantName(const Function& f, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= f.strings.size() || !f.isString[index])
        return nullptr;
    return &f.strings[index];
}

// Where a jump of the instruction at pc may go, or -1.
int jumpTarget(const Instruction& in, int pc)
{
    switch (in.op) {
    case OpJmp:
    case OpForLoop:
    case OpForPrep:
        return pc + 1 + in.sbx;
    case OpEq:
    case OpLt:
    case OpLe:
    case OpTest:
    case OpTestSet:
        return pc + 2;   // these skip the next instruction
    case OpLoadBool:
        return in.c != 0 ? pc + 2 : -1;
    default:
        return -1;
    }
}

// The length of the entry block: the instructions that every call runs, in order, up
// to the first one that jumps, returns or is jumped to.
std::size_t entryBlockLength(const Function& f)
{
    std::size_t end = f.code.size();
    for (std::size_t pc = 0; pc < f.code.size(); ++pc) {
        const Instruction& in = f.code[pc];
        if (in.op == OpReturn || in.op == OpTailCall)
            end = std::min(end, pc + 1);
        const int target = jumpTarget(in, static_cast<int>(pc));
        if (target < 0)
            continue;
        end = std::min({end, pc + 1, static_cast<std::size_t>(target)});
    }
    return end;
}

// The global name that an instruction reads or writes (a constant table key counts as
// a read of that name, to be safe), or null.
const std::string* accessedName(const Function& f, const Instruction& in)
{
    switch (in.op) {
    case OpGetGlobal:
    case OpSetGlobal:
        return constantName(f, in.sbx + 131071);
    case OpGetTable:
    case OpSelf:
        return (in.c & ConstantBit) ? constantName(f, in.c & ~ConstantBit) : nullptr;
    default:
        return nullptr;
    }
}

bool isStatelessModelFunction(const Function& f)
{
    if (f.upvalues != 0 || f.isVararg != 0 || !f.nested.empty())
        return false;
    for (std::size_t k = 0; k < f.strings.size(); ++k)
        if (f.isString[k] && isForbiddenName(f.strings[k]))
            return false;
    std::set<std::string> written;
    for (const Instruction& in : f.code) {
        if (!isAllowedOpcode(in.op))
            return false;
        // Tables are read only by constant keys.
        if ((in.op == OpGetTable || in.op == OpSelf) && !(in.c & ConstantBit))
            return false;
        if (in.op == OpSetGlobal) {
            const std::string* name = accessedName(f, in);
            if (!name)
                return false;
            written.insert(*name);
        }
    }
    // Each written global's first access in the entry block is its write.
    std::set<std::string> settled;
    const std::size_t entry = entryBlockLength(f);
    for (std::size_t pc = 0; pc < entry; ++pc) {
        const Instruction& in = f.code[pc];
        const std::string* name = accessedName(f, in);
        if (!name || !written.count(*name) || settled.count(*name))
            continue;
        if (in.op != OpSetGlobal)
            return false;
        settled.insert(*name);
    }
    return settled.size() == written.size();
}

// Whether a stateless function returns numbers only: it runs straight through to its
// first return (no jump before it), which returns `results` values, and each returned
// register holds a number, as
// followed instruction by instruction from the arguments (numbers: every call passes
// numbers). Arithmetic always gives a number (there is no metatable to give anything
// else); a call, a table read, a string, a global read before it is written here make
// a value unknown.
bool returnsNumbersOnly(const Function& f, int results)
{
    std::vector<bool> number(256, false);
    std::fill_n(number.begin(), std::min(f.parameters, 256), true);
    std::set<std::string> numericGlobals;
    const auto isNumberConstant = [&f](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < f.isNumber.size() && f.isNumber[k];
    };
    for (const Instruction& in : f.code) {
        switch (in.op) {
        case OpMove:
            number[in.a] = number[in.b];
            break;
        case OpLoadK:
            number[in.a] = isNumberConstant(in.sbx + 131071);
            break;
        case OpGetGlobal: {
            const std::string* name = constantName(f, in.sbx + 131071);
            number[in.a] = name && numericGlobals.count(*name) > 0;
            break;
        }
        case OpSetGlobal: {
            const std::string* name = constantName(f, in.sbx + 131071);
            if (!name)
                return false;
            if (number[in.a])
                numericGlobals.insert(*name);
            else
                numericGlobals.erase(*name);
            break;
        }
        case OpAdd:
        case OpSub:
        case OpMul:
        case OpDiv:
        case OpMod:
        case OpPow:
        case OpUnm:
        case OpLen:
            number[in.a] = true;
            break;
        case OpClose:
            break;
        case OpReturn:
            if (in.b - 1 != results)
                return false;
            for (int r = in.a; r < in.a + in.b - 1; ++r)
                if (r > 255 || !number[r])
                    return false;
            return true;
        case OpGetTable:
        case OpNot:
        case OpLoadBool:
            number[in.a] = false;
            break;
        case OpLoadNil:
            for (int r = in.a; r <= in.b && r < 256; ++r)
                number[r] = false;
            break;
        case OpSelf:
        case OpCall:
            // A call leaves unknown values from its register up.
            std::fill(number.begin() + in.a, number.end(), false);
            break;
        default:
            return false;   // a jump, or what a stateless model does not hold
        }
    }
    return false;
}

// Whether the function's only returns are its last two instructions: the return of its
// `results` values that ends the chunk BuildModelChunk writes, and Lua's own after it.
bool returnsAtItsEnd(const Function& f, int results)
{
    const std::size_t size = f.code.size();
    if (size < 2)
        return false;
    for (std::size_t pc = 0; pc + 2 < size; ++pc)
        if (f.code[pc].op == OpReturn || f.code[pc].op == OpTailCall)
            return false;
    const Instruction& last = f.code[size - 2];
    const Instruction& lua = f.code[size - 1];
    return last.op == OpReturn && last.b - 1 == results && lua.op == OpReturn && lua.b == 1;
}

// The chunk that BuildModelChunk writes compiles to exactly: the closure of `model`,
// its store into the global "model", and the return.
bool definesModelOnly(const Function& chunk)
{
    if (chunk.upvalues != 0 || chunk.nested.size() != 1 || chunk.code.size() != 3)
        return false;
    const Instruction& closure = chunk.code[0];
    const Instruction& store = chunk.code[1];
    const Instruction& done = chunk.code[2];
    const std::string* name = constantName(chunk, store.sbx + 131071);
    return closure.op == OpClosure && closure.sbx + 131071 == 0 && store.op == OpSetGlobal && store.a == closure.a
           && name && *name == "model" && done.op == OpReturn && done.b == 1;
}

int appendDump(lua_State*, const void* bytes, std::size_t size, void* data)
{
    try {
        static_cast<std::string*>(data)->append(static_cast<const char*>(bytes), size);
        return 0;
    } catch (const std::bad_alloc&) {
        return 1;
    }
}

}

ModelJudgement judgeModelChunk(lua_State* L, int results)
{
    std::string bytes;
    if (!dumpLuaFunction(L, bytes))
        return {};
    try {
        DumpReader reader(bytes);
        Function chunk;
        if (!reader.readHeader() || !reader.readFunction(chunk) || !definesModelOnly(chunk)
            || !isStatelessModelFunction(chunk.nested.front()))
            return {};
        const Function& model = chunk.nested.front();
        return {returnsNumbersOnly(model, results) ? ModelCalls::StatelessNumbers : ModelCalls::Stateless,
                returnsAtItsEnd(model, results)};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool dumpLuaFunction(lua_State* L, std::string& bytes)
{
    return lua_isfunction(L, -1) && !lua_iscfunction(L, -1) && lua_dump(L, appendDump, &bytes) == 0;
}
