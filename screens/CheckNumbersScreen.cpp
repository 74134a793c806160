/*
 * Lets the user click a ticket together, keep it in the ticket file and see what the kept tickets
 * would have won over a span of drawings. Clicks change TicketPick, commands change the kept list,
 * the ticket shown and the span, and the paint derives both panels from that state. Open must run
 * first, as it loads the tickets and sets the years. Painting and hit testing both use
 * TicketGridFor, so a click lands on the number drawn there. Changes to the kept list go to the
 * file before the state.
 */
#include "screens/CheckNumbersScreen.h"

#include "analyses/GameTexts.h"
#include "analyses/Palette.h"
#include "history/DrawLineFormat.h"
#include "history/PeriodTable.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"
#include "screens/Primitives.h"
#include "store/TicketStore.h"
#include "tickets/TicketCheck.h"
#include "tickets/TicketTexts.h"

#include <algorithm>
#include <array>

namespace zemplor {

namespace {

constexpr std::array<ButtonLayout, 5> kButtons {{
    {1030, "Keep Ticket", 7, 395, 125, 40},
    {1031, "Drop Ticket", 132, 395, 125, 40},
    {1032, "<< Ticket", 257, 395, 110, 40},
    {1033, "Ticket >>", 367, 395, 110, 40},
    {1013, "Exit", 477, 395, 155, 40},
}};

// The grid stands this much higher than Enter New Data's, leaving the bottom of the left half
// to the texts.
constexpr int GridRaise = 96;
constexpr int Line = 16;        // text lines of the panels
constexpr int RowStep = 15;     // tier rows
// Tier rows start at 62, so 13 of them at 15 pixels end at 257, just above the best-hit line at
// 258; taller rows or a fourteenth would run into it.
constexpr int MostRows = 13;

// Columns of the tier table: the match at its left, the others end at their right.
constexpr int MatchX = 342;
constexpr int PrizeRight = 468;
constexpr int OddsRight = 562;
constexpr int HitsRight = 630;

int TextWidth(std::string_view s) { return gfx::BitmapFont::system().text_width(s); }

void WriteRight(TextWriter& out, int right, int y, const std::string& s, gfx::Color color) { out.Write(right - TextWidth(s), y, s, color); }

// A text cut with "..." to fit `width`.
std::string Fitted(std::string s, int width)
{
    if (TextWidth(s) <= width)
        return s;
    // The dots count towards the width while characters go from the end. The loop also stops at an
    // empty string, so a very small width still yields "...".
    while (!s.empty() && TextWidth(s + "...") > width)
        s.pop_back();
    return s + "...";
}

// Periods 1 to 5 use the menu's text and 7 the chosen years, a single one when both ends agree;
// other values read as the whole history.
std::string SpanTitle(const Program& program, const DrawSpan& span)
{
    const ProgramState& state = program.state;
    std::string what;
    if (state.TimePeriod >= 1 && state.TimePeriod <= 5)
        what = std::string(PeriodTable::MenuText(state.TimePeriod));
    else if (state.TimePeriod == 7)
        what = state.TicketFromYear == state.TicketToYear ? std::to_string(state.TicketFromYear)
                                                           : std::to_string(state.TicketFromYear) + " - " + std::to_string(state.TicketToYear);
    else
        what = "Whole History";
    return what + " - " + std::to_string(span.Draws()) + (span.Draws() == 1 ? " Draw" : " Draws");
}

DrawSpan SpanOf(const Program& program)
{
    const ProgramState& state = program.state;
    if (state.TimePeriod == 7)
        return SpanOfDates(program.history, CivilDate {state.TicketFromYear, 1, 1}, CivilDate {state.TicketToYear, 12, 31});
    return SpanOfPeriod(program.history, state.TimePeriod);
}

bool PickComplete(const Ticket& pick, const Game& game) { return TicketFault(pick, game).empty(); }

std::string PickText(const Ticket& pick)
{
    Ticket sorted = pick;
    std::sort(sorted.regular.begin(), sorted.regular.end());
    std::sort(sorted.bonus.begin(), sorted.bonus.end());
    return TicketText(sorted);
}

// Writes the whole new list to the file first and takes it into the state only when that worked,
// so a failed write leaves the tickets and the flag as they were and returns the error text. A
// success clears the flag for other lines in the file, so the next write is no longer told of
// them.
std::string KeepTickets(Program& program, std::vector<Ticket> tickets)
{
    std::vector<std::string> lines;
    for (const Ticket& t : tickets)
        lines.push_back(TicketText(t));
    std::string error = WriteKeptTickets(program.DataDir, lines, program.state.TicketFileHasOthers);
    if (error.empty()) {
        program.state.Tickets = std::move(tickets);
        program.state.TicketFileHasOthers = false;
    }
    return error;
}

// These years bound the From and To years. Without drawings both are the year of the game's first
// draw, so the clamp in CheckNumbersCommand still gets a valid range; otherwise they come from
// drawing 0 and the latest one.
std::pair<int, int> HistoryYears(const History& history)
{
    if (history.DrawCount() == 0)
        return {history.game().first_draw.year, history.game().first_draw.year};
    return {history.DateOf(0).year, history.DateOf(history.LatestDraw()).year};
}

void PaintPick(TextWriter& out, const Program& program, const TicketGrid& tg)
{
    gfx::DeviceContext& dc = out.dc();
    const Game& game = program.history.game();
    const ProgramState& state = program.state;
    const Ticket& pick = state.TicketPick;
    const int left = CheckNumbersPickArea.left + 4;
    const int width = CheckNumbersPickArea.right - left;

    out.Write(left, 6, "Your Ticket:", palette::Navy);
    out.Write(left + 90, 6, Fitted(PickText(pick), width - 90), palette::Blue);

    dc.set_text_color(palette::Navy);
    for (int cell = 1; cell <= tg.Cells(); ++cell) {
        const EntryCellPlaces c = tg.grid.PlacesOf(cell);
        out.Write(c.label.x, c.label.y, NumberText(tg.ValueOf(cell), 2), palette::Navy);
        DrawFrame(dc, c.frame.left, c.frame.top, c.frame.right, c.frame.bottom, 3, palette::Navy);
    }
    // Regular and bonus picks have marks of their own, so a number picked as both shows both.
    // CellOf is needed because a value need not equal its cell number when the grid has a cell for
    // 0.
    for (int v : pick.regular) {
        const EntryCellPlaces c = tg.grid.PlacesOf(tg.CellOf(v));
        DrawFrame(dc, c.regular_mark.left, c.regular_mark.top, c.regular_mark.right, c.regular_mark.bottom, c.regular_pen, palette::Red);
    }
    for (int v : pick.bonus) {
        const EntryCellPlaces c = tg.grid.PlacesOf(tg.CellOf(v));
        DrawFrame(dc, c.bonus_mark.left, c.bonus_mark.top, c.bonus_mark.right, c.bonus_mark.bottom, c.bonus_pen, palette::Magenta);
    }

    int y = 322;
    const std::string bonus = TicketBonusCount(game) > 0 ? BonusText("Right: PowerBall", game) : "Bonus: drawn, not picked";
    out.Write(left, y, Fitted("Left: Regular   " + bonus, width), palette::Navy);
    y += Line;
    const int wanted = game.regular_count + TicketBonusCount(game);
    if (PickComplete(pick, game))
        out.Write(left, y, "Ticket Complete: Keep It to Check It", palette::Blue);
    else
        out.Write(left, y, "Pick " + std::to_string(wanted) + " Numbers: " + TicketShapeText(game), palette::Red);
    y += Line;
    out.Write(left, y, "Kept Tickets: " + std::to_string(state.Tickets.size()) + " of " + std::to_string(MostKeptTickets),
              palette::Navy);
}

// Fills the right panel from one report over all kept tickets. Its per-ticket vectors are indexed
// by `shown`, which is why every such access stands behind a test that a ticket exists.
void PaintResults(TextWriter& out, Program& program)
{
    const History& history = program.history;
    const ProgramState& state = program.state;
    const int left = MatchX;
    const int width = CheckNumbersResultArea.right - left;
    const DrawSpan span = SpanOf(program);

    // Every kept ticket is checked, so that the totals of all can be given beside the one shown.
    const TicketReport& report = program.ticket_reports.For(history, state.Tickets, span);
    // -1 stands for no kept ticket. Otherwise a TicketShown outside the list is pulled into it
    // before it serves as an index.
    const int shown = state.Tickets.empty() ? -1 : std::clamp(state.TicketShown, 0, int(state.Tickets.size()) - 1);

    if (shown < 0) {
        out.Write(left, 6, "No Ticket Kept Yet", palette::Maroon);
    } else {
        const std::string head = "Ticket " + std::to_string(shown + 1) + " of " + std::to_string(state.Tickets.size()) + ":";
        out.Write(left, 6, head, palette::Maroon);
        const int x = left + TextWidth(head) + 6;
        out.Write(x, 6, Fitted(TicketText(state.Tickets[std::size_t(shown)]), CheckNumbersResultArea.right - x), palette::Blue);
    }
    out.Write(left, 6 + Line + 2, Fitted(SpanTitle(program, span), width), palette::Maroon);

    int y = 44;
    out.Write(left, y, "Match", palette::Navy);
    WriteRight(out, PrizeRight, y, "Prize", palette::Navy);
    WriteRight(out, OddsRight, y, "Odds 1 in", palette::Navy);
    WriteRight(out, HitsRight, y, "Hits", palette::Navy);
    y += Line + 2;
    const int rows = std::min(int(report.rows.size()), MostRows);
    for (int r = 0; r < rows; ++r) {
        const TierRow& row = report.rows[std::size_t(r)];
        const gfx::Color color = row.tier.kind == PrizeKind::Jackpot && row.has_table ? palette::Red : palette::Navy;
        out.Write(left, y, row.tier.match, color);
        // A tier without a prize table shows a dash. A pari-mutuel prize depends on how many
        // winners share the pool, so it reads "shared" in place of an amount.
        std::string prize = row.has_table ? TierPrizeText(row.tier) : "-";
        if (row.has_table && row.tier.kind == PrizeKind::PariMutuel)
            prize = "shared";
        WriteRight(out, PrizeRight, y, prize, color);
        WriteRight(out, OddsRight, y, OneInText(row.probability), color);
        WriteRight(out, HitsRight, y, shown < 0 ? "-" : std::to_string(row.hits[std::size_t(shown)]), palette::Blue);
        y += RowStep;
    }

    y = 258;
    // BestRow yields a row index, or a negative value when the ticket hit nothing; the row's
    // latest entries are drawing indices that DateOf turns into dates.
    const int best = shown < 0 ? -1 : report.BestRow(shown);
    if (best >= 0) {
        const TierRow& row = report.rows[std::size_t(best)];
        out.Write(left, y, "Best Hit " + row.tier.match + ", Latest on:", palette::DarkGreen);
        std::string dates;
        for (int k : row.latest[std::size_t(shown)])
            dates += (dates.empty() ? "" : "  ") + FormatIsoDate(history.DateOf(k));
        out.Write(left, y + Line, Fitted(dates, width), palette::DarkGreen);
    } else {
        out.Write(left, y, shown < 0 ? "Keep a Ticket to See Its Hits" : "No Hit in These Draws", palette::DarkGreen);
    }

    y = 294;
    const std::string currency = report.currency.empty() ? "" : " " + report.currency;
    if (shown >= 0) {
        const TicketTotals& t = report.per_ticket[std::size_t(shown)];
        out.Write(left, y, Fitted("Plays " + std::to_string(t.plays) + "   Spent " + AmountText(t.spent) + currency, width), palette::Navy);
        out.Write(left, y + Line, Fitted("Won " + AmountText(t.won) + "   Jackpots " + std::to_string(t.jackpots), width), palette::Navy);
        out.Write(left, y + 2 * Line, Fitted("Fair Draws Give Back " + AmountText(t.expected), width), palette::Navy);
        // Both notes would stand on the line at y 342, so the multiplier takes it first and the
        // note on unpriced hits appears only without one.
        if (report.multiplier)
            out.Write(left, y + 3 * Line,
                      Fitted("With Mean x" + AmountText(report.mean_multiplier) + ": " + AmountText(t.expected_multiplied), width),
                      palette::Purple);
        else if (report.total.unpriced_hits > 0)
            out.Write(left, y + 3 * Line, "Jackpot, Shared Prizes: Not in Won", palette::Purple);
    }
    // With a single ticket these totals would repeat the lines above, so they need at least two.
    if (state.Tickets.size() > 1) {
        const TicketTotals& t = report.total;
        out.Write(left, y + 4 * Line, Fitted("All: Spent " + AmountText(t.spent) + "  Won " + AmountText(t.won), width), palette::Maroon);
        out.Write(left, y + 5 * Line, Fitted("All: Fair Draws Give Back " + AmountText(t.expected), width), palette::Maroon);
    }
    // This note goes into the left panel, at 370 one line below "Kept Tickets" at 354, and
    // therefore depends on where PaintPick stops.
    if (report.unpriced_draws > 0)
        out.Write(CheckNumbersPickArea.left + 4, 370,
                  Fitted(std::to_string(report.unpriced_draws) + " Draws Without Prize Table: No Money",
                         CheckNumbersPickArea.right - CheckNumbersPickArea.left - 4),
                  palette::Purple);
}

} // namespace

std::optional<int> TicketGrid::ValueAt(int x, int y) const
{
    if (auto cell = grid.HitAt(x, y))
        return ValueOf(*cell);
    return std::nullopt;
}

TicketGrid TicketGridFor(const Game& game)
{
    TicketGrid tg;
    // When the player picks a bonus number from a range that starts at 0, the grid gets one cell
    // more than regular_max: 39 regular numbers then need 40 cells.
    tg.zero_cell = TicketBonusCount(game) > 0 && game.bonus_min == 0;
    tg.grid = EntryGridFor(game.regular_max + (tg.zero_cell ? 1 : 0));
    tg.grid.origin.y -= GridRaise;
    return tg;
}

// The left button works on the regular numbers, any other button on the bonus ones. The result
// tells whether the pick changed, which the mouse handler uses to decide on a repaint; a refused
// click leaves the pick untouched.
bool ApplyTicketClick(Ticket& pick, const Game& game, int value, MouseButton button)
{
    if (button == MouseButton::Left) {
        if (value < 1 || value > game.regular_max)
            return false;
        // A second click takes a picked number out again. A new one is refused once regular_count
        // are picked, so another must go first.
        auto it = std::find(pick.regular.begin(), pick.regular.end(), value);
        if (it != pick.regular.end())
            pick.regular.erase(it);
        else if (int(pick.regular.size()) < game.regular_count)
            pick.regular.push_back(value);
        else
            return false;
        std::sort(pick.regular.begin(), pick.regular.end());
        return true;
    }
    const int bonus_count = TicketBonusCount(game);
    if (bonus_count == 0 || value < game.bonus_min || value > game.bonus_max)
        return false;
    // A single bonus number is replaced rather than toggled: with 7 picked, 9 gives {9}, and a
    // second click on 9 changes nothing. With several, a click toggles, and a new one is refused
    // when all are picked.
    auto it = std::find(pick.bonus.begin(), pick.bonus.end(), value);
    if (it != pick.bonus.end() && bonus_count > 1)
        pick.bonus.erase(it);
    else if (it != pick.bonus.end())
        return false;
    else if (bonus_count == 1)
        pick.bonus = {value};
    else if (int(pick.bonus.size()) < bonus_count)
        pick.bonus.push_back(value);
    else
        return false;
    std::sort(pick.bonus.begin(), pick.bonus.end());
    return true;
}

const ScreenType& CheckNumbersType()
{
    static const ScreenType screen_type {
        .screen_state = CheckNumbersScreen,
        .caption = "Check My Numbers",
        .menu = "menu12",
        .buttons = kButtons,
        .open = CheckNumbersOpen,
        .paint = CheckNumbersPaint,
        .mouse = CheckNumbersMouse,
        .erase_chart = true,
    };
    return screen_type;
}

void CheckNumbersOpen(Program& program)
{
    ProgramState& state = program.state;
    state.ScreenState = CheckNumbersScreen;
    // Like every screen with periods, it opens on the past two years.
    state.TimePeriod = 1;
    const auto [first, last] = HistoryYears(program.history);
    state.TicketFromYear = first;
    state.TicketToYear = last;
    // The kept tickets, read afresh: a line that is not a ticket of this game is kept in the file
    // (as a backup at the next write), never dropped unseen.
    state.Tickets.clear();
    state.TicketFileHasOthers = false;
    const KeptTickets kept = ReadKeptTickets(program.DataDir);
    // A read error sets the flag too; the loop then sets it for lines that are no ticket and for
    // tickets beyond MostKeptTickets. KeepTickets hands the flag on at the next write.
    state.TicketFileHasOthers = !kept.error.empty();
    for (const std::string& line : kept.lines) {
        const TicketLineRead read = ReadTicketLine(line, program.history.game());
        if (read.kind == TicketLineRead::Kind::TicketLine && int(state.Tickets.size()) < MostKeptTickets)
            state.Tickets.push_back(read.ticket);
        else
            state.TicketFileHasOthers = true;
    }
    state.TicketShown = 0;
    state.TicketPick = Ticket {};
}

void CheckNumbersPaint(gfx::DeviceContext& dc, Program& program) { CheckNumbersPaintWithTexts(dc, program, nullptr); }

void CheckNumbersPaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    // Texts differ in length from one paint to the next: the window clears the chart area before
    // each repaint (erase_chart), so the texts need no background of their own.
    dc.set_bk_color(palette::LightGrey);
    dc.set_bk_transparent(true);
    DrawFrame(dc, 1, 1, 636, 438, 3, palette::DarkGreen);
    DrawLine(dc, 335, 3, 335, 393, gfx::PenStyle::Solid, 1, palette::DarkGreen);
    TextWriter out(dc, log);
    PaintPick(out, program, TicketGridFor(program.history.game()));
    PaintResults(out, program);
}

int CheckNumbersMouse(Program& program, gfx::Point at, MouseButton button)
{
    const Game& game = program.history.game();
    const TicketGrid tg = TicketGridFor(game);
    const std::optional<int> value = tg.ValueAt(at.x, at.y);
    if (!value)
        return MouseDoesNothing;
    return ApplyTicketClick(program.state.TicketPick, game, *value, button) ? MouseRepaintsChart : MouseDoesNothing;
}

// Runs a button or menu command and returns an error text, empty on success and also when the
// command had nothing to do. `handled` turns false for ids without a case here, such as Exit
// (1013), so the caller can tell them from a refused command.
std::string CheckNumbersCommand(Program& program, int id, bool& handled)
{
    ProgramState& state = program.state;
    const Game& game = program.history.game();
    handled = true;
    const int count = int(state.Tickets.size());
    const auto [first_year, last_year] = HistoryYears(program.history);
    switch (id) {
    case 1030: {
        if (!PickComplete(state.TicketPick, game) || count >= MostKeptTickets)
            return {};
        Ticket t = state.TicketPick;
        // Sorting first lets the search for a duplicate ignore the order of the new ticket's
        // numbers.
        std::sort(t.regular.begin(), t.regular.end());
        std::sort(t.bonus.begin(), t.bonus.end());
        if (std::find(state.Tickets.begin(), state.Tickets.end(), t) != state.Tickets.end())
            return {};
        std::vector<Ticket> tickets = state.Tickets;
        tickets.push_back(t);
        std::string error = KeepTickets(program, tickets);
        if (error.empty()) {
            state.TicketShown = int(state.Tickets.size()) - 1;
            state.TicketPick = Ticket {};
        }
        return error;
    }
    case 1031: {
        if (count == 0)
            return {};
        std::vector<Ticket> tickets = state.Tickets;
        const int shown = std::clamp(state.TicketShown, 0, count - 1);
        // The dropped ticket goes back onto the grid, so that a slip of the button loses nothing.
        const Ticket dropped = tickets[std::size_t(shown)];
        tickets.erase(tickets.begin() + shown);
        std::string error = KeepTickets(program, tickets);
        if (error.empty()) {
            state.TicketPick = dropped;
            // The ticket after the dropped one moves into view. Dropping the last of three gives
            // min(2, 1) = 1, the new last; dropping the sole ticket gives 0.
            state.TicketShown = std::min(shown, std::max(int(state.Tickets.size()) - 1, 0));
        }
        return error;
    }
    case 1032:
        if (count > 0)
            state.TicketShown = (std::clamp(state.TicketShown, 0, count - 1) + count - 1) % count;
        return {};
    case 1033:
        if (count > 0)
            state.TicketShown = (std::clamp(state.TicketShown, 0, count - 1) + 1) % count;
        return {};
    case 107:
        state.TimePeriod = 7;
        return {};
    case 1041:
    case 1042:
    case 1043:
    case 1044: {
        // Moving a year also selects the year range. Ids 1041 and 1042 move the From year, 1043
        // and 1044 the To year, the odd id back and the even one forward.
        state.TimePeriod = 7;
        int& year = id <= 1042 ? state.TicketFromYear : state.TicketToYear;
        const int step = (id == 1041 || id == 1043) ? -1 : 1;
        year = std::clamp(year + step, first_year, last_year);
        // The two ends never cross: the other one moves along.
        if (state.TicketFromYear > state.TicketToYear) {
            // With 2001 to 2001, id 1042 makes From 2002 and then pulls To up to 2002, provided
            // the history reaches that year.
            if (id <= 1042)
                state.TicketToYear = state.TicketFromYear;
            else
                state.TicketFromYear = state.TicketToYear;
        }
        return {};
    }
    default:
        handled = false;
        return {};
    }
}

} // namespace zemplor
