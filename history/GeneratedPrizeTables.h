#pragma once

#include "history/DrawCalendar.h"
#include "history/PrizeTable.h"

#include <span>
#include <string_view>

namespace zemplor {

// The prize tables that ship with the program, as the build-time generator wrote them from
// data/prizes.json once that file was read and checked: constant data, no parser at run time.
struct GeneratedPrizeTier {
    std::string_view match;
    int regular = 0;
    int bonus = 0;
    std::string_view name;
    PrizeKind kind = PrizeKind::Fixed;
    double prize = 0;
    bool multiplied = false;
};

struct GeneratedPrizeTable {
    std::string_view game; // the format's id
    CivilDate from {};
    bool has_until = false;
    CivilDate until {};
    double price = 0;
    std::string_view currency;
    int selections = 1;
    std::span<const PrizeMultiplier> multipliers;
    std::span<const GeneratedPrizeTier> tiers;
};

// Every table of the file, in its order (so each format's tables oldest first).
[[nodiscard]] std::span<const GeneratedPrizeTable> GeneratedPrizeTables();

} // namespace zemplor
