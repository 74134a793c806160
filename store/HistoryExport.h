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

[[nodiscard]] std::string ExportHistory(const History& history, ExportFormat format);

} // namespace zemplor
