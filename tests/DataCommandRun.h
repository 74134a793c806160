#pragma once

// Runs the command line of zemplor-data in the test's own process, with the given standard input.
#include "tools/DataCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace zemplor::fixture {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

inline Outcome Data(std::vector<std::string> args, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    Outcome r;
    r.code = RunDataCommand(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace zemplor::fixture
