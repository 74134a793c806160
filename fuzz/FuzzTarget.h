#pragma once

// The entry point every fuzz target defines, as libFuzzer calls it; the replay driver of the
// seed corpora calls the same one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zemplor::fuzz {

// A property of the code under test does not hold: stop here, so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace zemplor::fuzz
