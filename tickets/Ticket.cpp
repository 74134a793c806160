/*
 * Reads lines of numbers as people type them into tickets, and puts into words why a line does not
 * fit a game. ReadTicketLine cuts the line into cells, sets blank lines and headings apart,
 * collects the numbers and splits them at the game's regular count. The split goes through
 * TicketFault, and only a ticket without a fault is sorted and returned. No state is kept between
 * lines.
 */
#include "tickets/Ticket.h"

#include <algorithm>
#include <cctype>

namespace zemplor {

namespace {

std::string RangeText(int low, int high) { return std::to_string(low) + "-" + std::to_string(high); }

// Makes a cell fit for a message: bytes outside printable ASCII turn into '?', one for each byte,
// and anything after the first 20 bytes becomes "...".
std::string Quoted(std::string_view s)
{
    std::string out;
    for (char c : s.substr(0, 20))
        out += (c >= 0x20 && c <= 0x7e) ? c : '?';
    return "'" + out + (s.size() > 20 ? "...'" : "'");
}

// The faults of one kind of numbers: count, range, repeats.
std::string KindFault(const std::vector<int>& numbers, int count, int low, int high, std::string_view what)
{
    if (int(numbers.size()) != count)
        return "has " + std::to_string(numbers.size()) + " " + std::string(what) + " numbers, not " + std::to_string(count);
    // The range of a number is tested before its repeats, and each number is compared with all
    // earlier ones, so the list need not be sorted: in 4 8 4 the third number meets the first.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < low || numbers[i] > high)
            return std::to_string(numbers[i]) + " is not one of the " + std::string(what) + " numbers " + RangeText(low, high);
        for (std::size_t j = 0; j < i; ++j)
            if (numbers[j] == numbers[i])
                return std::to_string(numbers[i]) + " is there twice among the " + std::string(what) + " numbers";
    }
    return {};
}

} // namespace

// With 0 for a same-drum game, TicketFault refuses a ticket that carries bonus numbers.
int TicketBonusCount(const Game& game) { return game.bonus_same_drum ? 0 : game.bonus_count; }

std::string TicketShapeText(const Game& game)
{
    std::string s = std::to_string(game.regular_count) + " of " + RangeText(1, game.regular_max);
    if (TicketBonusCount(game) > 0)
        s += " and " + std::to_string(game.bonus_count) + " of " + RangeText(game.bonus_min, game.bonus_max);
    return s;
}

std::string TicketFault(const Ticket& ticket, const Game& game)
{
    // The total comes first so that a line with a number missing or too many is told the whole
    // shape; a right total with a wrong split is left to KindFault.
    if (int(ticket.regular.size() + ticket.bonus.size()) != game.regular_count + TicketBonusCount(game))
        return "has " + std::to_string(ticket.regular.size() + ticket.bonus.size()) + " numbers; a line of " + game.id + " has "
            + std::to_string(game.regular_count + TicketBonusCount(game)) + " (" + TicketShapeText(game) + ")";
    if (auto why = KindFault(ticket.regular, game.regular_count, 1, game.regular_max, "regular"); !why.empty())
        return why;
    return KindFault(ticket.bonus, TicketBonusCount(game), game.bonus_min, game.bonus_max, "bonus");
}

std::string TicketText(const Ticket& ticket)
{
    std::string s;
    for (int v : ticket.regular)
        s += (s.empty() ? "" : " ") + std::to_string(v);
    if (!ticket.bonus.empty()) {
        s += " +";
        for (int v : ticket.bonus)
            s += " " + std::to_string(v);
    }
    return s;
}

TicketLineRead ReadTicketLine(std::string_view line, const Game& game)
{
    TicketLineRead out;
    // A UTF-8 byte order mark would stick to the first cell and keep it from reading as a number.
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    // Cells: runs of anything but the separators.
    std::vector<std::string_view> cells;
    std::size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r' || c == '\n'; };
    // A run of separators ends one cell only, so "4, 8" gives two cells and no empty one between
    // them.
    while (i < line.size()) {
        while (i < line.size() && separator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i]))
            ++i;
        if (i > start)
            cells.push_back(line.substr(start, i - start));
    }
    if (cells.empty() || cells[0].starts_with("#"))
        return out;

    // At most three digits, which also keeps std::stoi below from ever throwing on a huge number.
    auto is_number = [](std::string_view c) {
        return !c.empty() && c.size() <= 3 && std::all_of(c.begin(), c.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    };
    auto is_word = [](std::string_view c) {
        return std::all_of(c.begin(), c.end(), [](char ch) { return !std::isdigit(static_cast<unsigned char>(ch)); });
    };
    // A header row names its columns ("n1", "Ball 1", "Powerball") and holds no number.
    if (std::none_of(cells.begin(), cells.end(), is_number)) {
        out.kind = TicketLineRead::Kind::Heading;
        return out;
    }
    const int k = game.regular_count;
    std::vector<int> numbers;
    int separator_at = -1; // how many numbers came before the separator
    for (std::string_view c : cells) {
        // "34|10" or "34+10": a separator inside a cell.
        const std::size_t mark = c.find_first_of("|+/:");
        // Both sides must be numbers. With "27 34|10" the cell adds 34, notes the separator after
        // two numbers, then adds 10; a cell such as "3/4/5" fails here and is refused below.
        if (mark != std::string_view::npos && mark > 0 && mark + 1 < c.size() && is_number(c.substr(0, mark))
            && is_number(c.substr(mark + 1))) {
            numbers.push_back(std::stoi(std::string(c.substr(0, mark))));
            separator_at = int(numbers.size());
            numbers.push_back(std::stoi(std::string(c.substr(mark + 1))));
            continue;
        }
        if (is_number(c)) {
            numbers.push_back(std::stoi(std::string(c)));
            continue;
        }
        // A cell without digits, "PB" or a lone "+", is taken as the separator once, and only
        // after a number; a second one, or one at the start, is refused.
        if (is_word(c) && separator_at < 0 && !numbers.empty()) {
            separator_at = int(numbers.size());
            continue;
        }
        out.kind = TicketLineRead::Kind::Refused;
        out.reason = Quoted(c) + " is not a number";
        return out;
    }
    // Refused is set ahead, so the early returns below need only give the reason.
    out.kind = TicketLineRead::Kind::Refused;
    // For a game of five regular numbers, "4 8 19 + 27 34 10" is refused although it has six
    // numbers, because the split by count would contradict the separator. Without a separator,
    // position alone decides.
    if (separator_at >= 0 && separator_at != k) {
        out.reason = "has " + std::to_string(separator_at) + " numbers before the separator; a line of " + game.id + " has " + std::to_string(k)
            + " regular numbers (" + TicketShapeText(game) + ")";
        return out;
    }
    Ticket t;
    for (std::size_t n = 0; n < numbers.size(); ++n)
        (int(n) < k ? t.regular : t.bonus).push_back(numbers[n]);
    if (auto why = TicketFault(t, game); !why.empty()) {
        out.reason = why;
        return out;
    }
    // Ascending order is what Ticket promises, and it makes == independent of the order typed.
    std::sort(t.regular.begin(), t.regular.end());
    std::sort(t.bonus.begin(), t.bonus.end());
    out.kind = TicketLineRead::Kind::TicketLine;
    out.ticket = std::move(t);
    return out;
}

} // namespace zemplor
