// Build step: checks the built-in draw history file and writes it as a constant array.
// Fails, naming the line, on a date out of sequence, a number outside 1..45 or a repeated number.
#include "history/DrawLineFormat.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: zemplor-drawgen DATA.txt OUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::string out = "// Generated from data/draws-1992-1997.txt by zemplor-drawgen; do not edit.\n"
                      "#include \"history/BuiltinDraws.h\"\n\nnamespace zemplor {\n\n"
                      "static constexpr DrawRecord kDraws[] = {\n";
    std::string line;
    int line_no = 0;
    int expected = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        auto parsed = zemplor::ParseDrawLine(line);
        if (auto* err = std::get_if<zemplor::DrawLineError>(&parsed)) {
            std::cerr << argv[1] << ":" << line_no << ": " << err->reason << "\n";
            return 1;
        }
        auto& draw = std::get<zemplor::ParsedDraw>(parsed);
        if (draw.index != expected) {
            std::cerr << argv[1] << ":" << line_no << ": date " << zemplor::FormatIsoDate(draw.date)
                      << " out of sequence (expected " << zemplor::FormatIsoDate(zemplor::CivilDateOfDraw(expected)) << ")\n";
            return 1;
        }
        out += "    {{";
        for (int p = 1; p <= 6; ++p)
            out += std::to_string(draw.record(p)) + (p < 6 ? ", " : "");
        out += "}}, // " + std::to_string(expected) + " " + zemplor::FormatIsoDate(draw.date) + "\n";
        ++expected;
    }
    if (expected < 209) {
        std::cerr << argv[1] << ": only " << expected << " drawings; at least 209 are needed\n";
        return 1;
    }
    out += "};\n\nstd::span<const DrawRecord> BuiltinDraws() { return kDraws; }\n\n} // namespace zemplor\n";
    std::ofstream o(argv[2]);
    o << out;
    if (!o) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
