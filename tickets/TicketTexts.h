#pragma once

#include "history/PrizeTable.h"

#include <string>

namespace zemplor {

// "292,201,338": a chance given as one in so many, rounded to a whole number (to two decimals
// below 100: "1 in 38.32"); "-" for a chance of 0.
[[nodiscard]] std::string OneInText(double probability);
// "12,345.50": an amount with thousands marked and two decimals (none when it is whole and
// `whole_plain`).
[[nodiscard]] std::string AmountText(double amount, bool whole_plain = false);
// What a tier pays: "1,000,000", "Jackpot", "free play", "pari-mutuel", "annuity".
[[nodiscard]] std::string TierPrizeText(const PrizeTier& tier);

} // namespace zemplor
