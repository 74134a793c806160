#pragma once

#include "history/History.h"

#include <string>
#include <string_view>

namespace zemplor {

// The whole history, oldest drawing first, each line ended by '\n'.
enum class ExportFormat {
    Csv,  // header CsvHeader(game); draw is the index from 0, dates YYYY-MM-DD
    Text, // the store's own layout, "YYYY-MM-DD r1 r2 r3 r4 r5 pb"
};

// "draw,date,n1,n2,n3,n4,n5,powerball": the bonus column is named after the game's bonus number,
// in lower case with '_' for a blank ("mega_ball", "lucky_ball"); a game of another shape has its
// k regular columns, and its m bonus columns numbered when there are two or three
// ("lucky_stars1,lucky_stars2"), none without a bonus.
[[nodiscard]] std::string CsvHeader(const Game& game);

[[nodiscard]] std::string ExportHistory(const History& history, ExportFormat format);

} // namespace zemplor
