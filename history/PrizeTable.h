#pragma once

#include "history/DrawCalendar.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zemplor {

struct Game;

// How a tier pays. Only Fixed and FreePlay have an amount the program can count; the others pay
// from a fund or over years, so their hits are counted and their money is not.
enum class PrizeKind { Jackpot, Fixed, PariMutuel, FreePlay, Annuity };

[[nodiscard]] std::string_view PrizeKindName(PrizeKind kind); // "jackpot", "fixed", ...

// One prize tier: `regular` regular numbers matched and at least `bonus` bonus numbers (for a
// game whose bonus comes from the regular drum: at least `bonus` of the ticket's other numbers
// are among the drawn bonus numbers). A plain match ("6") has no bonus condition.
struct PrizeTier {
    std::string match; // as written: "5+1", "6", "5+2"
    int regular = 0;
    int bonus = 0;
    std::string name;  // "Jackpot", "Match 5 + 0", "Division 2"
    PrizeKind kind = PrizeKind::Fixed;
    double prize = 0;  // the set amount of a Fixed tier, else 0
    bool multiplied = false; // paid times the multiplier printed on the ticket

    bool operator==(const PrizeTier&) const = default;
};

// One multiplier a ticket may carry, with its published odds (1 in `one_in`).
struct PrizeMultiplier {
    int times = 1;
    double one_in = 1;
    bool operator==(const PrizeMultiplier&) const = default;
};

// The prize rules of a game over a span of its drawings.
struct PrizeTable {
    CivilDate from {};                 // the first drawing it covers (on or after); {} = from the start
    std::optional<CivilDate> until;    // the last one; nullopt = still in force
    double price = 0;                  // one play
    std::string currency;              // "USD"
    int selections = 1;                // lines a play holds for its price
    std::vector<PrizeMultiplier> multipliers; // empty: no multiplier
    std::vector<PrizeTier> tiers;

    [[nodiscard]] bool Covers(const CivilDate& d) const { return d >= from && (!until || d <= *until); }
    // The price of one line: the play's price shared by its selections.
    [[nodiscard]] double LinePrice() const { return price / selections; }
    // The multiplier's mean with its odds made to sum to one; 1 without one.
    [[nodiscard]] double MeanMultiplier() const;

    bool operator==(const PrizeTable&) const = default;
};

// A fault of a prize table as read: the field (as "prizes[0].tiers[2].match") and what is wrong.
struct PrizeFault {
    std::string field;
    std::string reason;
};

using PrizeTablesResult = std::variant<std::vector<PrizeTable>, PrizeFault>;

// Empty when a line of the game can match the tier's `regular` and `bonus` numbers; else why not.
[[nodiscard]] std::string MatchShapeFault(const PrizeTier& tier, const Game& game);

// The tables that ship with the program for a game format, by its id, oldest first; empty when
// none is known. The build checked them; a table the game's shape cannot match is a fault of the
// build and throws.
[[nodiscard]] std::vector<PrizeTable> BuiltinPrizeTables(const Game& game);

// A date as the tables and the checks of tickets over them name it: "YYYY-MM-DD", or a month
// "YYYY-MM" meaning its first day (`last` false) or its last; nullopt for anything else.
[[nodiscard]] std::optional<CivilDate> ReadDateOrMonth(const std::string& s, bool last);

// The table that covers drawing date d, or null.
[[nodiscard]] const PrizeTable* PrizeTableOn(const std::vector<PrizeTable>& tables, const CivilDate& d);

} // namespace zemplor
