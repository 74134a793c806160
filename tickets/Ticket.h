#pragma once

#include "history/Game.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zemplor {

// One line of a play: the player's regular numbers and bonus numbers, each ascending. A game
// whose bonus numbers come from the regular drum takes no bonus pick: its line is k numbers.
struct Ticket {
    std::vector<int> regular;
    std::vector<int> bonus;
    bool operator==(const Ticket&) const = default;
};

// How many bonus numbers a line of this game picks.
[[nodiscard]] int TicketBonusCount(const Game& game);

// Empty when the ticket is one of this game's, else why not ("70 is not one of 1-69").
[[nodiscard]] std::string TicketFault(const Ticket& ticket, const Game& game);

// The numbers as people write them: "4 8 19 27 34 + 10" (regular, then bonus after " + ").
[[nodiscard]] std::string TicketText(const Ticket& ticket);

// "5 of 1-69 and 1 of 1-26", what a line of the game holds.
[[nodiscard]] std::string TicketShapeText(const Game& game);

// One line of a file of tickets, as people write them: numbers separated by blanks, commas,
// semicolons or tabs, the bonus numbers after the regular ones, perhaps after a separator ("|",
// "+", "/", ":" or a word such as "PB"). `Blank` for an empty line or a '#' note; `Heading` for a
// line without a number (a header row).
struct TicketLineRead {
    enum class Kind { TicketLine, Blank, Heading, Refused };
    Kind kind = Kind::Blank;
    Ticket ticket;
    std::string reason; // Refused: why
};
[[nodiscard]] TicketLineRead ReadTicketLine(std::string_view line, const Game& game);

} // namespace zemplor
