#pragma once

#include "history/History.h"
#include "shell/ProgramState.h"

namespace zemplor {

// Everything the screens share: the draw history and ProgramState. One per run of the program;
// tests make their own.
struct Program {
    History history;
    ProgramState state;
};

} // namespace zemplor
