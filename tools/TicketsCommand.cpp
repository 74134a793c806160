#include "tools/TicketsCommand.h"

#include "history/DrawLineFormat.h"
#include "history/PrizeTable.h"
#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/MessageText.h"
#include "tickets/TicketCheck.h"
#include "tickets/TicketTexts.h"
#include "tools/CommandOptions.h"
#include "tools/DataCommand.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

namespace zemplor {

namespace {

constexpr const char* UsageLine =
    "usage: zemplor-data [--data-dir DIR] [--game ID] tickets FILE|- [--from DATE] [--to DATE] [--format text|csv|json]\n";

// Tickets of one file are few; a file much larger than this is not one.
constexpr int MostTickets = 1000;

constexpr const char* Usage =
    "usage: zemplor-data [--data-dir DIR] [--game ID] tickets FILE|- [--from DATE] [--to DATE] [--format text|csv|json]\n"
    "\n"
    "  checks every ticket of FILE (- is standard input), one a line, against the game's drawings:\n"
    "  the hits of each prize tier, what the tickets cost and won in set prizes, and what a fair\n"
    "  drawing gives back on average for the same plays\n"
    "  --from DATE, --to DATE   the first and last drawing dates, YYYY-MM-DD or a month YYYY-MM\n"
    "  --format F               text (the default), csv or json\n";

struct Arguments {
    bool help = false;
    std::optional<std::filesystem::path> data_dir;
    std::string game;
    std::string file;
    std::string format = "text";
    std::optional<CivilDate> from, to;
};

std::string Parse(const std::vector<std::string>& args, Arguments& a)
{
    bool command_seen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        auto value = [&](const std::string& name, std::string& into) { return OptionValue(args, i, name, into); };
        std::string v;
        if (s == "-h" || s == "--help") {
            a.help = true;
        } else if (std::string problem; TakeDataDirOrGame(args, i, a.data_dir, a.game, problem)) {
            if (!problem.empty())
                return problem;
        } else if (s == "--format" || s.starts_with("--format=")) {
            if (auto why = value("--format", a.format); !why.empty())
                return why;
            if (a.format != "text" && a.format != "csv" && a.format != "json")
                return "--format of tickets takes text, csv or json, not '" + QuotedText(a.format) + "'";
        } else if (s == "--from" || s.starts_with("--from=") || s == "--to" || s.starts_with("--to=")) {
            const bool from = s.starts_with("--from");
            if (auto why = value(from ? "--from" : "--to", v); !why.empty())
                return why;
            auto d = ReadDateOrMonth(v, !from); // a month: from its first day or to its last
            if (!d)
                return std::string(from ? "--from" : "--to") + " takes a date YYYY-MM-DD or a month YYYY-MM, not '" + QuotedText(v) + "'";
            (from ? a.from : a.to) = d;
        } else if (s.starts_with("-") && s != "-") {
            return "unknown option of tickets '" + QuotedText(s) + "'";
        } else if (!command_seen) {
            command_seen = true; // "tickets"
        } else if (a.file.empty()) {
            if (s.empty())
                return "tickets needs a FILE, not an empty name";
            a.file = s;
        } else {
            return "tickets takes one FILE";
        }
    }
    if (a.help)
        return {};
    if (a.file.empty())
        return "tickets takes one FILE";
    if (a.from && a.to && *a.to < *a.from)
        return "--to comes before --from";
    return {};
}

std::string LatestText(const History& h, const std::vector<int>& latest, const char* between)
{
    std::string s;
    for (int k : latest)
        s += (s.empty() ? "" : between) + FormatIsoDate(h.DateOf(k));
    return s;
}

std::string Padded(std::string s, std::size_t width, bool right = false)
{
    if (s.size() >= width)
        return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

std::string Money(const TicketReport& r, double amount) { return AmountText(amount) + (r.currency.empty() ? "" : " " + r.currency); }

// One ticket's rows (ticket -1: all of them).
void TextRows(const History& h, const TicketReport& r, int ticket, std::ostream& out)
{
    out << "  " << Padded("match", 7) << Padded("tier", 14) << Padded("prize", 13) << Padded("odds 1 in", 15, true)
        << Padded("hits", 8, true) << "  latest\n";
    for (const TierRow& row : r.rows) {
        const int hits = ticket < 0 ? row.TotalHits() : row.hits[std::size_t(ticket)];
        std::string latest;
        if (ticket >= 0)
            latest = LatestText(h, row.latest[std::size_t(ticket)], ", ");
        out << "  " << Padded(row.tier.match, 7) << Padded(row.tier.name, 14)
            << Padded(row.has_table ? TierPrizeText(row.tier) : "no table", 13) << Padded(OneInText(row.probability), 15, true)
            << Padded(std::to_string(hits), 8, true) << (latest.empty() ? "" : "  " + latest) << '\n';
    }
}

void TextTotals(const TicketReport& r, const TicketTotals& t, std::ostream& out)
{
    out << "  plays " << t.plays << ", spent " << Money(r, t.spent) << ", won " << Money(r, t.won) << ", jackpots " << t.jackpots
        << ", expected " << Money(r, t.expected) << '\n';
    if (r.multiplier)
        out << "  expected with the mean multiplier (x" << AmountText(r.mean_multiplier) << "): " << Money(r, t.expected_multiplied)
            << '\n';
}

void WriteText(const History& h, const TicketReport& r, std::ostream& out)
{
    const Game& g = h.game();
    out << g.id << ": " << r.tickets.size() << (r.tickets.size() == 1 ? " ticket" : " tickets") << " against " << r.span.Draws()
        << (r.span.Draws() == 1 ? " drawing" : " drawings");
    if (r.span.Draws() > 0)
        out << ", " << FormatIsoDate(h.DateOf(r.span.first)) << " to " << FormatIsoDate(h.DateOf(r.span.last));
    out << '\n';
    for (std::size_t i = 0; i < r.tickets.size(); ++i) {
        out << "\nticket " << i + 1 << ": " << TicketText(r.tickets[i]) << '\n';
        TextRows(h, r, int(i), out);
        TextTotals(r, r.per_ticket[i], out);
    }
    if (r.tickets.size() > 1) {
        out << "\nall tickets\n";
        TextRows(h, r, -1, out);
        TextTotals(r, r.total, out);
    }
    out << '\n';
    out << "won counts set prizes only (a free play at the price of a play); expected is what a fair drawing gives back on "
           "average for the same plays in set prizes, without the jackpot\n";
    if (r.total.unpriced_hits > 0)
        out << r.total.unpriced_hits
            << (r.total.unpriced_hits == 1 ? " hit of the jackpot or of a pari-mutuel or annuity tier has no set amount and is"
                                           : " hits of the jackpot and of pari-mutuel or annuity tiers have no set amount and are")
            << " left out of won and expected\n";
    if (r.multiplier)
        out << "won and expected are at base prizes; every set prize is paid times the multiplier printed on the ticket\n";
    if (r.unpriced_draws > 0)
        out << r.unpriced_draws << (r.unpriced_draws == 1 ? " drawing has" : " drawings have")
            << " no prize table: hits are counted, nothing is spent or won on them\n";
}

std::string CsvField(const std::string& s)
{
    if (s.find_first_of(",\"") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string Number(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

void WriteCsv(const History& h, const TicketReport& r, std::ostream& out)
{
    out << "ticket,numbers,match,tier,prize,one_in,hits,latest,plays,spent,won,jackpots,expected,expected_multiplied\n";
    auto one = [&](int ticket) {
        const std::string id = ticket < 0 ? "all" : std::to_string(ticket + 1);
        const std::string numbers = ticket < 0 ? "" : TicketText(r.tickets[std::size_t(ticket)]);
        for (const TierRow& row : r.rows) {
            const int hits = ticket < 0 ? row.TotalHits() : row.hits[std::size_t(ticket)];
            const std::string latest = ticket < 0 ? "" : LatestText(h, row.latest[std::size_t(ticket)], " ");
            std::ostringstream one_in;
            one_in.precision(12);
            one_in << (row.probability > 0 ? 1 / row.probability : 0);
            out << id << ',' << numbers << ',' << row.tier.match << ',' << CsvField(row.tier.name) << ','
                << (row.has_table ? (row.tier.kind == PrizeKind::Fixed ? Number(row.tier.prize) : std::string(PrizeKindName(row.tier.kind))) : "")
                << ',' << one_in.str() << ',' << hits << ',' << latest << ",,,,,,\n";
        }
        const TicketTotals& t = ticket < 0 ? r.total : r.per_ticket[std::size_t(ticket)];
        out << id << ',' << numbers << ",total,,,,,," << t.plays << ',' << Number(t.spent) << ',' << Number(t.won) << ',' << t.jackpots
            << ',' << Number(t.expected) << ',' << Number(t.expected_multiplied) << '\n';
    };
    for (std::size_t i = 0; i < r.tickets.size(); ++i)
        one(int(i));
    one(-1);
}

void WriteJson(const History& h, const TicketReport& r, std::ostream& out)
{
    using nlohmann::json;
    auto totals = [](const TicketTotals& t) {
        return json {{"plays", t.plays}, {"priced_plays", t.priced_plays}, {"spent", t.spent}, {"won", t.won}, {"jackpots", t.jackpots},
                     {"unpriced_hits", t.unpriced_hits}, {"expected", t.expected}, {"expected_multiplied", t.expected_multiplied}};
    };
    json j;
    j["game"] = h.game().id;
    j["drawings"] = r.span.Draws();
    if (r.span.Draws() > 0) {
        j["from"] = FormatIsoDate(h.DateOf(r.span.first));
        j["to"] = FormatIsoDate(h.DateOf(r.span.last));
    }
    j["currency"] = r.currency;
    j["drawings_without_prize_table"] = r.unpriced_draws;
    if (r.multiplier)
        j["mean_multiplier"] = r.mean_multiplier;
    j["tiers"] = json::array();
    for (const TierRow& row : r.rows) {
        json t {{"match", row.tier.match}, {"name", row.tier.name}, {"probability", row.probability}, {"hits", row.TotalHits()}};
        if (row.has_table) {
            t["kind"] = PrizeKindName(row.tier.kind);
            if (row.tier.kind == PrizeKind::Fixed)
                t["prize"] = row.tier.prize;
        }
        j["tiers"].push_back(t);
    }
    j["tickets"] = json::array();
    for (std::size_t i = 0; i < r.tickets.size(); ++i) {
        json t {{"regular", r.tickets[i].regular}, {"bonus", r.tickets[i].bonus}, {"totals", totals(r.per_ticket[i])}};
        t["hits"] = json::array();
        for (const TierRow& row : r.rows) {
            json latest = json::array();
            for (int k : row.latest[i])
                latest.push_back(FormatIsoDate(h.DateOf(k)));
            t["hits"].push_back(json {{"match", row.tier.match}, {"hits", row.hits[i]}, {"latest", latest}});
        }
        j["tickets"].push_back(t);
    }
    j["totals"] = totals(r.total);
    out << j.dump(1) << '\n';
}

int Run(const Arguments& a, std::istream& in, std::ostream& out, std::ostream& err)
{
    History history;
    if (!a.game.empty()) {
        const CatalogGame* game = FindGame(a.game);
        if (!game) {
            TellNoGame(a.game, err);
            err << UsageLine;
            return ExitUsage;
        }
        history = GameHistory(*game);
    }
    // The drawings as the program sees them: its own and the stored entries.
    const std::filesystem::path data_dir = GameStoreDir(a.data_dir ? *a.data_dir : DefaultDataDir(), history.game());
    ReplayStoredEntries(history, data_dir, "only the game's own drawings are checked", err);

    std::ifstream file;
    const bool standard_input = a.file == "-";
    const std::string name = standard_input ? "(standard input)" : EscapedText(a.file);
    if (!standard_input) {
        file.open(a.file, std::ios::binary);
        if (!file) {
            Tell(err, name) << "cannot be read" << (errno ? std::string(": ") + std::strerror(errno) : "") << '\n';
            return ExitRefused;
        }
    }
    std::istream& source = standard_input ? in : file;
    std::vector<Ticket> tickets;
    int refused = 0;
    int number = 0;
    bool seen_content = false;
    for (std::string line; std::getline(source, line);) {
        ++number;
        const TicketLineRead read = ReadTicketLine(line, history.game());
        if (read.kind == TicketLineRead::Kind::Blank)
            continue;
        if (read.kind == TicketLineRead::Kind::Heading && !seen_content) {
            seen_content = true;
            continue;
        }
        seen_content = true;
        if (read.kind == TicketLineRead::Kind::TicketLine) {
            if (int(tickets.size()) == MostTickets) {
                Tell(err) << name << ':' << number << ": more than " << MostTickets << " tickets; check them in parts\n";
                return ExitRefused;
            }
            tickets.push_back(read.ticket);
            continue;
        }
        ++refused;
        Tell(err) << name << ':' << number << ": not a ticket of " << history.game().id << ": "
                  << (read.kind == TicketLineRead::Kind::Heading ? "a line of words only, not numbers" : read.reason) << '\n';
    }
    if (source.bad()) {
        Tell(err, name) << "cannot be read to the end\n";
        return ExitRefused;
    }
    if (refused > 0) {
        Tell(err, name) << refused << (refused == 1 ? " line" : " lines") << " refused; nothing checked\n";
        return ExitRefused;
    }
    if (tickets.empty()) {
        Tell(err, name) << "no tickets in the file\n";
        return ExitRefused;
    }
    const DrawSpan span = SpanOfDates(history, a.from, a.to);
    const TicketReport report = CheckTickets(history, tickets, span);
    if (a.format == "csv")
        WriteCsv(history, report, out);
    else if (a.format == "json")
        WriteJson(history, report, out);
    else
        WriteText(history, report, out);
    return ExitOk;
}

} // namespace

bool IsTicketsCommand(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "--data-dir" || s == "--game" || s == "--format" || s == "--date-format" || s == "--from" || s == "--to") {
            ++i;
            continue;
        }
        if (s.starts_with("-") && s != "-")
            continue;
        return s == "tickets";
    }
    return false;
}

int RunTicketsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Arguments a;
    if (auto why = Parse(args, a); !why.empty())
        return WrongUsage(why, UsageLine, err);
    return Delivered(a.help ? (out << Usage, ExitOk) : Run(a, in, out, err), out, err);
}

} // namespace zemplor
