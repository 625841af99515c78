/*
 * Leaves the vector it is given exactly as it was.
 */
#include "stepping/Noise.h"

void AddNoise(TStateVector&)
{
}
