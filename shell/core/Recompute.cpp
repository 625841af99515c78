// The table of recompute branches and the dispatch that runs them after Accept.
#include "shell/core/Recompute.h"

#include <array>

#include "shell/core/ModelState.h"

namespace {

struct Branch {
    std::function<bool(int)> applies;
    std::function<void()> run;
};

// Relies on CycleFinding being the last position: its value 11 is also the count.
constexpr int BranchCount = static_cast<int>(RecomputeBranch::CycleFinding);

std::array<Branch, BranchCount>& branches()
{
    static std::array<Branch, BranchCount> table;
    return table;
}

}

void setRecomputeBranch(RecomputeBranch position, std::function<bool(int code)> applies, std::function<void()> run)
{
    // Positions start at 1, the array at 0: Bifurcation goes to index 0.
    branches()[static_cast<int>(position) - 1] = Branch{std::move(applies), std::move(run)};
}

void clearRecomputeBranches() { branches().fill(Branch{}); }

void RecomputeAfterParameterChange(ModelState& s, int code)
{
    s.ShowAxisNumbers = true;
    for (const Branch& branch : branches()) {
        // A position with nothing installed holds empty functions, and calling one would throw.
        // Each condition is tested just before its branch, after the earlier ones have run.
        if (branch.applies && branch.run && branch.applies(code))
            branch.run();
    }
}
