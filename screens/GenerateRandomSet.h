#pragma once

#include "screens/Program.h"

namespace zemplor {

// Fills state.RandomSet with the game's k pairwise different regular numbers (five of 1 to 45 in
// the default game), in the order drawn.
// The generator is seeded afresh from program.TimeOfDay() at every call, so two calls at the
// same clock reading give the same set.
void GenerateRandomSet(Program& program);

} // namespace zemplor
