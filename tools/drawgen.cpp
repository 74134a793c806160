// Build step: checks the built-in draw history files and writes them as constant arrays.
//   zemplor-drawgen DATA.txt OUT.cpp           the default game's history (BuiltinDraws)
//   zemplor-drawgen --games DIR OUT.cpp        every later built-in game's DIR/ID.txt
//   zemplor-drawgen --games-fetched DIR OUT.cpp   the same files checked, their drawings left out:
//                                              a program that fetches them when a game is opened
//   zemplor-drawgen --prizes PRIZES.json OUT.cpp  the prize tables of the game formats, read and
//                                              checked as a definition's are, as constant data
// Fails, naming the file and line, on a date off the schedule or out of sequence, a number out of
// the game's range or a repeated regular number; on a prize table that is not valid, naming the
// file and the field.
#include "history/BuiltinGameTable.h"
#include "history/DrawLineFormat.h"
#include "history/GameDrawLine.h"
#include "history/PrizeTableJson.h"
#include "tools/GeneratedFile.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <variant>

namespace {

// The later games: each format's file checked with its ranges and schedule, then one array of
// drawings and one of dates per game (none when they are fetched at run time).
int GenerateGames(const std::string& dir, const char* out_path, bool fetched)
{
    std::string out = "// Generated from data/games/ by zemplor-drawgen; do not edit.\n"
                      "#include \"history/BuiltinGameTable.h\"\n\nnamespace zemplor {\n\nnamespace {\n\n";
    std::string table = "constexpr GeneratedGameHistory kHistories[] = {\n";
    auto formats = zemplor::BuiltinGameFormats();
    for (std::size_t g = 1; g < formats.size(); ++g) {
        const zemplor::Game& game = formats[g];
        const std::string path = dir + "/" + game.id + ".txt";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << path << ": cannot open\n";
            return 1;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto history = zemplor::ReadGameHistoryText(game, text);
        if (!history.ok()) {
            std::cerr << path << ":" << history.error_line << ": " << history.error << "\n";
            return 1;
        }
        if (history.draws.empty()) {
            std::cerr << path << ": no drawings\n";
            return 1;
        }
        if (fetched) {
            table += "    {\"" + game.id + "\", {}, {}},\n";
            continue;
        }
        const std::string n = std::to_string(g);
        std::string draws = "constexpr DrawRecord kDraws" + n + "[] = {\n";
        std::string dates = "constexpr CivilDate kDates" + n + "[] = {\n";
        for (std::size_t k = 0; k < history.draws.size(); ++k) {
            const auto& r = history.draws[k];
            const auto& d = history.dates[k];
            draws += "    {{";
            const int count = game.NumbersPerDrawing();
            for (int p = 1; p <= count; ++p)
                draws += std::to_string(r(p)) + (p < count ? ", " : "");
            draws += "}}, // " + std::to_string(k) + " " + zemplor::FormatIsoDate(d) + "\n";
            dates += "    {" + std::to_string(d.year) + ", " + std::to_string(d.month) + ", " + std::to_string(d.day) + "},\n";
        }
        out += "// " + game.id + "\n" + draws + "};\n" + dates + "};\n\n";
        table += "    {\"" + game.id + "\", kDraws" + n + ", kDates" + n + "},\n";
    }
    out += table + "};\n\n} // namespace\n\n"
                   "std::span<const GeneratedGameHistory> GeneratedGameHistories() { return kHistories; }\n\n"
                   "} // namespace zemplor\n";
    return tools::WriteGeneratedFile(out_path, out) ? 0 : 1;
}

// A C++ string literal of a checked text (printable ASCII).
std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The shortest text without an exponent that reads back as the same double, as a floating literal.
std::string Literal(double v)
{
    char buf[400];
    auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    std::string s(buf, end);
    if (s.find('.') == std::string::npos)
        s += ".0";
    return s;
}

std::string Date(const zemplor::CivilDate& d)
{
    return "{" + std::to_string(d.year) + ", " + std::to_string(d.month) + ", " + std::to_string(d.day) + "}";
}

std::string KindName(zemplor::PrizeKind kind)
{
    switch (kind) {
    case zemplor::PrizeKind::Jackpot:
        return "PrizeKind::Jackpot";
    case zemplor::PrizeKind::Fixed:
        return "PrizeKind::Fixed";
    case zemplor::PrizeKind::PariMutuel:
        return "PrizeKind::PariMutuel";
    case zemplor::PrizeKind::FreePlay:
        return "PrizeKind::FreePlay";
    case zemplor::PrizeKind::Annuity:
        return "PrizeKind::Annuity";
    }
    return "";
}

// The prize tables: the file read as a user's definition's tables are (each against its format's
// shape), then every table as constant arrays in the file's order.
int GeneratePrizes(const char* path, const char* out_path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto read = zemplor::ReadPrizeFile(text, zemplor::BuiltinGameFormats());
    if (const auto* fault = std::get_if<zemplor::PrizeFault>(&read)) {
        std::cerr << path << ": " << (fault->field.empty() ? "" : fault->field + ": ") << fault->reason << "\n";
        return 1;
    }
    std::string out = "// Generated from data/prizes.json by zemplor-drawgen; do not edit.\n"
                      "#include \"history/GeneratedPrizeTables.h\"\n\nnamespace zemplor {\n\nnamespace {\n\n";
    std::string list = "constexpr GeneratedPrizeTable kTables[] = {\n";
    int n = 0;
    for (const auto& format : std::get<std::vector<zemplor::FormatPrizeTables>>(read)) {
        for (const zemplor::PrizeTable& t : format.tables) {
            const std::string id = std::to_string(n++);
            out += "// " + format.game + "\nconstexpr GeneratedPrizeTier kTiers" + id + "[] = {\n";
            for (const zemplor::PrizeTier& tier : t.tiers)
                out += "    {" + Quoted(tier.match) + ", " + std::to_string(tier.regular) + ", " + std::to_string(tier.bonus) + ", "
                    + Quoted(tier.name) + ", " + KindName(tier.kind) + ", " + Literal(tier.prize) + ", "
                    + (tier.multiplied ? "true" : "false") + "},\n";
            out += "};\n";
            std::string multipliers = "{}";
            if (!t.multipliers.empty()) {
                out += "constexpr PrizeMultiplier kMultipliers" + id + "[] = {\n";
                for (const zemplor::PrizeMultiplier& m : t.multipliers)
                    out += "    {" + std::to_string(m.times) + ", " + Literal(m.one_in) + "},\n";
                out += "};\n";
                multipliers = "kMultipliers" + id;
            }
            out += "\n";
            list += "    {" + Quoted(format.game) + ", " + Date(t.from) + ", " + (t.until ? "true" : "false") + ", "
                + (t.until ? Date(*t.until) : "{}") + ", " + Literal(t.price) + ", " + Quoted(t.currency) + ", "
                + std::to_string(t.selections) + ", " + multipliers + ", kTiers" + id + "},\n";
        }
    }
    out += list + "};\n\n} // namespace\n\n"
                  "std::span<const GeneratedPrizeTable> GeneratedPrizeTables() { return kTables; }\n\n"
                  "} // namespace zemplor\n";
    return tools::WriteGeneratedFile(out_path, out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && (std::string(argv[1]) == "--games" || std::string(argv[1]) == "--games-fetched"))
        return GenerateGames(argv[2], argv[3], std::string(argv[1]) == "--games-fetched");
    if (argc == 4 && std::string(argv[1]) == "--prizes")
        return GeneratePrizes(argv[2], argv[3]);
    if (argc != 3) {
        std::cerr << "usage: zemplor-drawgen DATA.txt OUT.cpp\n"
                     "       zemplor-drawgen --games DIR OUT.cpp\n"
                     "       zemplor-drawgen --games-fetched DIR OUT.cpp\n"
                     "       zemplor-drawgen --prizes PRIZES.json OUT.cpp\n";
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
    return tools::WriteGeneratedFile(argv[2], out) ? 0 : 1;
}
