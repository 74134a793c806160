#pragma once

#include "tests/e2e/RealProgram.h"
#include "tests/e2e/Scenario.h"

#include <chrono>
#include <filesystem>
#include <map>

namespace e2e {

struct PlayOptions {
    std::filesystem::path work_dir;      // frames of both programs; left there when one differs
    std::filesystem::path shot_data_dir; // zemplor-shot's store of entries (emptied first, then seeded)
    std::filesystem::path seed_dir;      // what the store starts with, if anything
    std::chrono::milliseconds frame_timeout = std::chrono::seconds(5);
};

// Renders the scenario headlessly with zemplor-shot, then gives the real program the same input
// and waits at every expected frame until its window shows that frame pixel for pixel. Reports
// through gtest and stops at the first difference; the frames the real program showed go to *seen.
bool Play(RealProgram& program, const Scenario& scenario, const PlayOptions& options,
    std::map<std::string, gfx::Framebuffer>* seen = nullptr);

} // namespace e2e
