#pragma once

namespace zemplor {

class AnalyzerWindow;

// The one command table of every screen. True when the command was taken by `screen`.
bool HandleCommand(AnalyzerWindow& screen, int id);

} // namespace zemplor
