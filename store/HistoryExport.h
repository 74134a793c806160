#pragma once

#include "history/History.h"

#include <string>
#include <string_view>

namespace zemplor {

// The whole history, oldest drawing first, each line ended by '\n'.
enum class ExportFormat {
    Csv,  // header "draw,date,n1,n2,n3,n4,n5,powerball"; draw is the index from 0, dates YYYY-MM-DD
    Text, // the store's own layout, "YYYY-MM-DD r1 r2 r3 r4 r5 pb"
};

inline constexpr std::string_view CsvHeader = "draw,date,n1,n2,n3,n4,n5,powerball";
// The header of a game's CSV: CsvHeader for five regular numbers and one bonus number of its own
// drum; for another shape "draw,date,n1,..,nk" and "bonus" or "bonus1,..,bonusm".
[[nodiscard]] std::string CsvHeaderFor(const Game& game);

[[nodiscard]] std::string ExportHistory(const History& history, ExportFormat format);

} // namespace zemplor
