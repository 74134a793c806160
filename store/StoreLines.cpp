#include "store/StoreLines.h"

#include "history/DateIndexer.h"
#include "history/StableOrder.h"
#include "history/TextLines.h"
#include "store/MessageText.h"

#include <algorithm>

namespace zemplor {

std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

namespace {

// Every line of a store's text (without its byte-order mark) read for the game of `history`, whose
// dates `indexer` indexes: a good drawing goes to on_draw(index, number, date, record, text), which
// returns false to stop the reading; any other line but a blank one to on_other(StoredLine).
// `number` is the number of the line before the text's first, and ends as that of its last line
// read. False when stopped.
template <class OnDraw, class OnOther>
bool ForEachStoreLine(std::string_view text, const History& history, DateIndexer& indexer, int& number, OnDraw&& on_draw,
                      OnOther&& on_other)
{
    const Game& game = history.game();
    const IndexOfDateFn index_of_date = [&indexer](const CivilDate& d) { return indexer(d); };
    const int before = number;
    return ForEachLineWhile(text, [&](int n, std::string_view raw) {
        number = before + n;
        // Nearly every line: one as the program writes it.
        CivilDate date;
        DrawRecord record;
        if (ReadWrittenDrawLine(raw, game, date, record)) {
            if (auto index = indexer(date); index && *index <= LastDrawIndex)
                return on_draw(*index, number, date, record, raw);
        }
        // A carriage return is a blank here too: a line of blanks ended by CR CR LF is empty.
        std::size_t first = raw.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            return true;
        StoredLine line;
        line.number = number;
        line.text = std::string(raw);
        if (raw[first] == '#') {
            line.kind = StoredLine::Kind::Note;
            on_other(std::move(line));
            return true;
        }
        auto parsed = ParseDrawLine(raw, game, index_of_date);
        if (auto* draw = std::get_if<ParsedDraw>(&parsed))
            return on_draw(draw->index, number, draw->date, draw->record, raw);
        const auto& error = std::get<DrawLineError>(parsed);
        line.kind = error.by_game ? StoredLine::Kind::Unfit : StoredLine::Kind::Unreadable;
        line.reason = SafeReason(error.reason, raw);
        if (error.by_game) {
            line.draw.index = -1;
            line.draw.date = error.date;
        }
        on_other(std::move(line));
        return true;
    });
}

// No good line is shorter than its date and a digit and a blank for each number, and each but
// the last has its line end: at most this many drawings in text.
std::size_t MostDrawingsIn(std::size_t text_size, const Game& game)
{
    return text_size / (10 + 2 * std::size_t(game.NumbersPerDrawing()) + 1) + 1;
}

} // namespace

StoreLines ReadStoreLines(std::string_view text, const History& history)
{
    text = WithoutByteOrderMark(text);
    StoreLines out;
    // Room for them all at once (pages never written cost nothing).
    out.draws.reserve(MostDrawingsIn(text.size(), history.game()));
    // Whether the drawings come in strictly increasing order, as a store the program wrote
    // does: then no date is given twice.
    bool increasing = true;
    int last_index = -1;
    DateIndexer indexer(history);
    int lines_read = 0;
    ForEachStoreLine(
        text, history, indexer, lines_read,
        [&](int index, int number, const CivilDate& date, const DrawRecord& record, std::string_view) {
            increasing = increasing && index > last_index;
            last_index = index;
            StoredDraw& draw = out.draws.emplace_back();
            draw.index = index;
            draw.number = number;
            draw.year = std::int16_t(date.year); // 1..9999: the reader takes no other
            draw.month = std::uint8_t(date.month);
            draw.day = std::uint8_t(date.day);
            draw.record = record;
            return true;
        },
        [&](StoredLine&& line) { out.others.push_back(std::move(line)); });
    if (increasing)
        return out;

    // A date given twice: the later line is used, and an earlier one with other numbers is
    // refused.
    std::vector<std::int32_t> last(std::size_t(LastDrawIndex) + 1, -1); // by index, its last line in `draws`
    for (std::size_t i = 0; i < out.draws.size(); ++i)
        last[std::size_t(out.draws[i].index)] = std::int32_t(i);
    std::vector<std::string_view> raw_lines; // by line number, for the lines refused here
    std::vector<StoredDraw> kept;
    kept.reserve(out.draws.size());
    bool refused = false;
    for (std::size_t i = 0; i < out.draws.size(); ++i) {
        const StoredDraw& draw = out.draws[i];
        const StoredDraw& later = out.draws[std::size_t(last[std::size_t(draw.index)])];
        if (&later == &draw || later.record == draw.record) {
            kept.push_back(draw);
            continue;
        }
        if (raw_lines.empty()) {
            raw_lines.push_back({});
            ForEachLine(text, [&](int, std::string_view raw) { raw_lines.push_back(raw); });
        }
        StoredLine& line = out.others.emplace_back();
        line.kind = StoredLine::Kind::Unreadable;
        line.number = draw.number;
        line.text = std::string(raw_lines[std::size_t(draw.number)]);
        line.draw = ParsedDraw {draw.index, draw.Date(), draw.record};
        line.reason = "the drawing of " + FormatIsoDate(draw.Date()) + " is given again on line "
            + std::to_string(later.number) + " with other numbers";
        refused = true;
    }
    if (refused) {
        out.draws = std::move(kept);
        StableSort(out.others, [](const StoredLine& a, const StoredLine& b) { return a.number < b.number; });
    }
    return out;
}

std::vector<StoredLine> AllStoredLines(StoreLines lines)
{
    std::vector<StoredLine> all;
    all.reserve(lines.draws.size() + lines.others.size());
    auto other = lines.others.begin();
    for (const StoredDraw& draw : lines.draws) {
        for (; other != lines.others.end() && other->number < draw.number; ++other)
            all.push_back(std::move(*other));
        StoredLine& line = all.emplace_back();
        line.kind = StoredLine::Kind::Drawing;
        line.number = draw.number;
        line.draw = ParsedDraw {draw.index, draw.Date(), draw.record};
    }
    for (; other != lines.others.end(); ++other)
        all.push_back(std::move(*other));
    return all;
}

std::string GapReason(const History& history)
{
    return "the drawings before it are missing, from " + FormatIsoDate(history.DateOf(history.DrawCount())) + " on";
}

ApplyReport ApplyStoreLines(History& history, const StoreLines& lines, FirstRefusedLine* first)
{
    ApplyReport report;
    int first_number = 0;
    auto earlier = [&](int number) { return first_number == 0 || number < first_number; };
    for (const auto& line : lines.others) {
        if (line.kind != StoredLine::Kind::Unreadable && line.kind != StoredLine::Kind::Unfit)
            continue;
        ++report.refused;
        if (first && line.Refused() && earlier(line.number)) {
            first_number = line.number;
            first->reason = line.reason;
        }
    }

    const auto& draws = lines.draws;
    // Room for every drawing at once, rather than copying the archive as it grows.
    history.Reserve(std::min(history.DrawCount() + int(draws.size()), LastDrawIndex + 1));
    auto apply = [&](const StoredDraw& draw, bool last_of_its_date) {
        if (draw.index > history.DrawCount()) {
            ++report.refused;
            if (first && earlier(draw.number)) {
                first_number = draw.number;
                first->reason = GapReason(history);
            }
            return;
        }
        history.Store(draw.index, draw.record, draw.Date());
        // An identical repeat of a date is one drawing.
        if (last_of_its_date)
            ++report.applied;
    };
    // A store is written in date order: sorting it again would only cost.
    auto by_index = [](const StoredDraw& a, const StoredDraw& b) { return a.index < b.index; };
    if (std::is_sorted(draws.begin(), draws.end(), by_index)) {
        for (std::size_t i = 0; i < draws.size(); ++i)
            apply(draws[i], i + 1 == draws.size() || draws[i + 1].index != draws[i].index);
    } else {
        const auto order = StableOrder(draws.size(), [&](std::size_t a, std::size_t b) { return by_index(draws[a], draws[b]); });
        for (std::size_t i = 0; i < order.size(); ++i)
            apply(draws[order[i]], i + 1 == order.size() || draws[order[i + 1]].index != draws[order[i]].index);
    }
    if (first)
        first->number = first_number;
    return report;
}

namespace {

// Line `number` of the text as it has it, without its line end.
std::string_view LineOfText(std::string_view text, int number)
{
    std::string_view line;
    ForEachLineWhile(text, [&](int n, std::string_view raw) {
        if (n == number)
            line = raw;
        return n < number;
    });
    return line;
}

} // namespace

StoreReplayer::StoreReplayer(History& history, std::size_t text_size)
    : m_history(history), m_before(history), m_indexer(m_before)
{
    // Room for every drawing the text can hold, rather than copying the archive as it grows
    // (pages never written cost nothing).
    const std::size_t most = std::size_t(history.DrawCount()) + MostDrawingsIn(text_size, history.game());
    history.Reserve(int(std::min(most, std::size_t(LastDrawIndex) + 1)));
}

bool StoreReplayer::Feed(std::string_view lines)
{
    if (!m_rising)
        return false;
    // Dates are read against the history as it came in, as ReadStoreLines reads them.
    m_rising = ForEachStoreLine(
        lines, m_before, m_indexer, m_lines,
        [&](int index, int number, const CivilDate& date, const DrawRecord& record, std::string_view text) {
            // In strictly rising order, storing each drawing as it comes is storing them in date
            // order; and once one leaves a gap, every later one does.
            if (index <= m_last_index)
                return false;
            m_last_index = index;
            if (index > m_history.DrawCount()) {
                ++m_out.report.refused;
                if (m_first_gap == 0) {
                    m_first_gap = number;
                    m_first_gap_text = std::string(text);
                }
                return true;
            }
            m_history.Store(index, record, date);
            ++m_out.report.applied;
            return true;
        },
        [&](StoredLine&& line) { m_others.push_back(std::move(line)); });
    return m_rising;
}

void StoreReplayer::Undo() { m_history = m_before; }

StoreReplay StoreReplayer::Finish()
{
    StoreReplay out = m_out;
    const StoredLine* first = nullptr;
    for (const auto& line : m_others) {
        if (line.kind != StoredLine::Kind::Unreadable && line.kind != StoredLine::Kind::Unfit)
            continue;
        ++out.report.refused;
        if (line.Refused() && !first)
            first = &line; // the lines come in the order of the file
    }
    if (first && (m_first_gap == 0 || first->number < m_first_gap)) {
        out.first = {first->number, first->reason};
        out.first_text = first->text;
    } else if (m_first_gap != 0) {
        // Nothing was stored after it: the history ends where it did then.
        out.first = {m_first_gap, GapReason(m_history)};
        out.first_text = m_first_gap_text;
    }
    return out;
}

StoreReplay ReplayStoreText(History& history, std::string_view text)
{
    text = WithoutByteOrderMark(text);
    {
        StoreReplayer replayer(history, text.size());
        if (replayer.Feed(text))
            return replayer.Finish();
        replayer.Undo();
    }
    // A date given twice, or drawings out of order: read and replayed as a whole.
    StoreReplay out;
    const StoreLines lines = ReadStoreLines(text, history);
    out.report = ApplyStoreLines(history, lines, &out.first);
    if (out.first.number != 0) {
        // A refused line keeps its text; a good drawing refused for a gap has it in the text.
        auto other = std::find_if(lines.others.begin(), lines.others.end(), [&](const StoredLine& line) { return line.number == out.first.number; });
        out.first_text = other != lines.others.end() ? other->text : std::string(LineOfText(text, out.first.number));
    }
    return out;
}

} // namespace zemplor
