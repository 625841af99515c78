// Runs of model steps.
#include "stepping/core/ModelOrbit.h"

#include "stepping/core/ModelStep.h"

bool advanceModel(ModelState& s, TStateVector& values, std::int64_t count, std::int64_t* stepsMade)
{
    std::int64_t made = 0;
    for (; made < count && !s.ComputationAborted; ++made)
        ModelStep(s, values);
    if (stepsMade)
        *stepsMade += made;
    return !s.ComputationAborted;
}
