/*
 * Reads a whole history text into drawings and dates of equal length. A line is first parsed by
 * itself, then its date must equal the expected draw day, which moves on with each accepted line.
 * The first fault decides the result, which then has an error and no drawings.
 */
#include "history/GameDrawLine.h"

#include "history/TextLines.h"

namespace zemplor {

GameHistoryText ReadGameHistoryText(const Game& game, std::string_view text)
{
    GameHistoryText out;
    CivilDate expected = game.first_draw;
    // Every line is checked by itself first; its place in the sequence is checked here.
    const IndexOfDateFn any_index = [&](const CivilDate&) { return std::optional<int>(int(out.draws.size())); };
    ForEachLine(text, [&](int number, std::string_view line) {
        // The callback returns nothing that could end the walk, so lines after a fault are passed
        // over and the first error stays.
        if (!out.ok())
            return;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            return;
        if (out.draws.size() > std::size_t(LastDrawIndex)) {
            out.error_line = number;
            out.error = "a history holds at most " + std::to_string(LastDrawIndex + 1) + " drawings; this is one more";
            return;
        }
        auto parsed = ParseDrawLine(line, game, any_index);
        if (auto* err = std::get_if<DrawLineError>(&parsed)) {
            out.error_line = number;
            out.error = err->reason;
            return;
        }
        const auto& draw = std::get<ParsedDraw>(parsed);
        // A gap, a repeat and a step back all fail here: after a Wednesday drawing the default
        // game takes only the Saturday of that week.
        if (draw.date != expected) {
            out.error_line = number;
            out.error = "date " + FormatIsoDate(draw.date) + " out of sequence (expected " + FormatIsoDate(expected) + ")";
            return;
        }
        out.draws.push_back(draw.record);
        out.dates.push_back(draw.date);
        expected = game.schedule.NextAfter(draw.date);
    });
    if (!out.ok()) {
        out.draws.clear();
        out.dates.clear();
    }
    return out;
}

} // namespace zemplor
