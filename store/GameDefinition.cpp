#include "store/GameDefinition.h"

#include "history/CalendarTables.h"
#include "history/DrawLineFormat.h"
#include "history/PrizeTableJson.h"
#include "history/TextCase.h"
#include "store/EntryStore.h"
#include "store/MessageText.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace zemplor {

namespace {

using nlohmann::json;

// A fault found while reading one field; carried out of the nested checks by exception so that
// each check reads as a straight line.
struct FieldFault {
    std::string field;
    std::string reason;
};

// 0 = Sunday .. 6 = Saturday from an English name, short or long, in any case.
std::optional<int> WeekdayFromName(std::string_view name)
{
    for (int d = 0; d < 7; ++d)
        if (SameLettersAnyCase(name, WeekdayNames[std::size_t(d)]) || SameLettersAnyCase(name, WeekdayNames[std::size_t(d)].substr(0, 3)))
            return d;
    return std::nullopt;
}

[[noreturn]] void Fault(std::string field, std::string reason) { throw FieldFault {std::move(field), std::move(reason)}; }

const std::set<std::string>& KnownFields()
{
    static const std::set<std::string> fields {"id", "name", "bonus_name", "regular_max", "bonus_max", "first_draw", "schedule", "history",
        "prizes", "source", "regular_count", "bonus_count", "bonus_min", "bonus_same_drum"};
    return fields;
}

const json& Required(const json& object, const std::string& field)
{
    auto it = object.find(field);
    if (it == object.end())
        Fault(field, "missing");
    return *it;
}

std::string Text(const json& value, const std::string& field, std::size_t longest)
{
    if (!value.is_string())
        Fault(field, "must be a text in quotes");
    std::string s = value.get<std::string>();
    if (s.empty())
        Fault(field, "must not be empty");
    if (s.size() > longest)
        Fault(field, "must be at most " + std::to_string(longest) + " characters long");
    if (s.find_first_not_of(' ') == std::string::npos)
        Fault(field, "must hold more than blanks");
    // The screens draw their texts in a font of printable ASCII.
    for (char c : s)
        if (c < 0x20 || c > 0x7e)
            Fault(field, "may hold only printable ASCII characters");
    return s;
}

int Whole(const json& value, const std::string& field, int low, int high)
{
    const std::string range = "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    if (!value.is_number_integer())
        Fault(field, range);
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high))
        Fault(field, range + ", not " + value.dump());
    auto v = value.get<long long>();
    if (v < low || v > high)
        Fault(field, range + ", not " + std::to_string(v));
    return int(v);
}

CivilDate Date(const json& value, const std::string& field)
{
    if (!value.is_string())
        Fault(field, "must be a date in quotes, YYYY-MM-DD");
    const std::string s = value.get<std::string>();
    CivilDate d;
    char tail = 0;
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3 || s[4] != '-'
        || s[7] != '-' || !IsValidDate(d))
        Fault(field, "'" + QuotedText(s) + "' is not a date YYYY-MM-DD");
    return d;
}

WeekdaySet Weekdays(const json& value, const std::string& field)
{
    if (!value.is_array() || value.empty())
        Fault(field, "must be a list of weekdays, for example [\"Wed\", \"Sat\"]");
    WeekdaySet days = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& day = value[i];
        auto weekday = day.is_string() ? WeekdayFromName(day.get<std::string>()) : std::nullopt;
        if (!weekday)
            Fault(field + "[" + std::to_string(i) + "]", "must be a weekday: Mon, Tue, Wed, Thu, Fri, Sat or Sun");
        days = WeekdaySet(days | (1 << *weekday));
    }
    return days;
}

DrawSchedule Schedule(const json& value, const CivilDate& first_draw)
{
    const std::string field = "schedule";
    if (!value.is_array() || value.empty())
        Fault(field, "must be a list of weekdays, or of steps {\"from\": \"YYYY-MM-DD\", \"weekdays\": [...]}");
    // The simple form: the draw days from the first drawing on.
    if (value[0].is_string())
        return DrawSchedule({{first_draw, Weekdays(value, field)}});

    std::vector<DrawSchedule::Step> steps;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        const json& step = value[i];
        if (!step.is_object())
            Fault(at, "must be a step {\"from\": \"YYYY-MM-DD\", \"weekdays\": [...]}");
        for (const auto& [key, _] : step.items())
            if (key != "from" && key != "weekdays")
                Fault(at + "." + key, "unknown field (a step has \"from\" and \"weekdays\")");
        CivilDate from = first_draw;
        if (auto it = step.find("from"); it != step.end()) {
            from = Date(*it, at + ".from");
            if (i == 0 && from != first_draw)
                Fault(at + ".from", "the first step starts on first_draw (" + FormatIsoDate(first_draw) + ")");
            if (i > 0 && from <= steps.back().from)
                Fault(at + ".from", "must come after the step before (" + FormatIsoDate(steps.back().from) + ")");
        } else if (i > 0) {
            Fault(at + ".from", "missing");
        }
        auto it = step.find("weekdays");
        if (it == step.end())
            Fault(at + ".weekdays", "missing");
        steps.push_back({from, Weekdays(*it, at + ".weekdays")});
    }
    return DrawSchedule(std::move(steps));
}

// The game's shape: how many regular and bonus numbers a drawing has and where the bonus ones
// come from. A definition without these fields is a game of five regular numbers and one bonus
// number of a drum of its own, from 1 up.
void Shape(const json& root, Game& g)
{
    auto optional = [&](const char* field) -> const json* {
        auto it = root.find(field);
        return it == root.end() ? nullptr : &*it;
    };
    if (const json* v = optional("regular_count"))
        g.regular_count = Whole(*v, "regular_count", LowestRegularCount, HighestRegularCount);
    if (const json* v = optional("bonus_count"))
        g.bonus_count = Whole(*v, "bonus_count", 0, HighestBonusCount);
    if (const json* v = optional("bonus_same_drum")) {
        if (!v->is_boolean())
            Fault("bonus_same_drum", "must be true or false");
        g.bonus_same_drum = v->get<bool>();
    }
    if (g.bonus_count == 0) {
        for (const char* field : {"bonus_max", "bonus_min", "bonus_same_drum"})
            if (optional(field))
                Fault(field, "belongs to a game with bonus numbers (bonus_count is 0)");
        if (const json* v = optional("bonus_name"))
            g.bonus_name = Text(*v, "bonus_name", 20);
        else
            g.bonus_name = "Bonus";
        g.bonus_min = 1;
        g.bonus_max = g.regular_max;
        if (g.regular_max < g.regular_count)
            Fault("regular_max", "must leave room for " + std::to_string(g.regular_count) + " different numbers");
        return;
    }
    g.bonus_name = Text(Required(root, "bonus_name"), "bonus_name", 20);
    if (g.bonus_same_drum) {
        if (optional("bonus_min"))
            Fault("bonus_min", "belongs to a bonus of a drum of its own (bonus_same_drum is true)");
        g.bonus_min = 1;
        if (const json* v = optional("bonus_max"); v && Whole(*v, "bonus_max", 1, g.regular_max) != g.regular_max)
            Fault("bonus_max", "a bonus number of the same drum is of 1.." + std::to_string(g.regular_max)
                                   + ": leave bonus_max out or make it regular_max");
        g.bonus_max = g.regular_max;
        if (g.regular_max < g.regular_count + g.bonus_count)
            Fault("regular_max", "must leave room for " + std::to_string(g.regular_count + g.bonus_count) + " different numbers");
        return;
    }
    if (const json* v = optional("bonus_min"))
        g.bonus_min = Whole(*v, "bonus_min", 0, 1);
    g.bonus_max = Whole(Required(root, "bonus_max"), "bonus_max", g.bonus_min + g.bonus_count - 1, g.regular_max);
    if (g.regular_max < g.regular_count)
        Fault("regular_max", "must leave room for " + std::to_string(g.regular_count) + " different numbers");
}

// A definition's prize tables, in the layout of the built-in ones (data/prizes.json), checked
// against the game's shape; read once the shape is known.
void DefinitionPrizes(const json& root, Game& game)
{
    auto it = root.find("prizes");
    if (it == root.end())
        return;
    auto read = ReadPrizeTables(it->dump(), game, "prizes");
    if (const auto* fault = std::get_if<PrizeFault>(&read))
        Fault(fault->field, fault->reason);
    game.prizes = std::get<std::vector<PrizeTable>>(std::move(read));
}

GameDefinition Definition(const json& root, const std::filesystem::path& file)
{
    if (!root.is_object())
        Fault("", "must hold one object { ... } of the fields of a game");
    for (const auto& [key, _] : root.items())
        if (!KnownFields().contains(key))
            Fault(key, "unknown field");

    GameDefinition def;
    def.file = file;
    Game& g = def.game;
    g.id = Text(Required(root, "id"), "id", 40);
    for (char c : g.id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            Fault("id", "'" + g.id + "' may hold only lower-case letters, digits and '-'");
    if (g.id.front() == '-')
        Fault("id", "must begin with a letter or a digit");
    g.name = Text(Required(root, "name"), "name", 30);
    g.regular_max = Whole(Required(root, "regular_max"), "regular_max", LowestRegularMax, HighestRegularMax);
    Shape(root, g);
    g.first_draw = Date(Required(root, "first_draw"), "first_draw");
    g.schedule = Schedule(Required(root, "schedule"), g.first_draw);
    g.computed_dates = false;
    if (!g.schedule.IsDrawDay(g.first_draw))
        Fault("first_draw", FormatIsoDate(g.first_draw) + " is a " + std::string(WeekdayNames[std::size_t(WeekdayOf(g.first_draw))])
                                + ", not a " + g.schedule.DrawDayNames(g.first_draw));
    // Every slot the program offers must be a date it can write and read back.
    CivilDate last_slot = g.first_draw;
    for (int i = 0; i < MaxStoredDrawIndex && last_slot.year <= 9999; ++i)
        last_slot = g.schedule.NextAfter(last_slot);
    if (last_slot.year > 9999)
        Fault("first_draw", FormatIsoDate(g.first_draw) + " is too late: the " + std::to_string(MaxStoredDrawIndex + 1)
                                + " drawings a history can hold would run past 9999-12-31");
    if (auto it = root.find("history"); it != root.end()) {
        std::filesystem::path history = Text(*it, "history", 4096);
        def.history = history.is_absolute() ? history : file.parent_path() / history;
    }
    DefinitionPrizes(root, g);
    if (auto it = root.find("source"); it != root.end()) {
        def.source = Text(*it, "source", 2048);
        if (!def.source.starts_with("https://") && !def.source.starts_with("http://"))
            Fault("source", "must be the address of a file of results, https://...");
    }
    return def;
}

// Finds the first field given twice in an object, which the JSON library would let pass (the
// later one wins) and a user would not see: it watches the parser's events and keeps each
// open object's names. The path of the field, as messages name fields ("schedule[1].from"), is
// made only for the one found, so that deep nesting costs no more than the text.
class RepeatedFieldWatch {
public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed)
    {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            m_open.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
            break;
        case json::parse_event_t::key:
            if (!m_open.empty()) {
                Open& o = m_open.back();
                o.key = parsed.get<std::string>();
                if (!o.keys.insert(o.key).second && !m_repeated)
                    m_repeated = Path();
            }
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!m_open.empty())
                m_open.pop_back();
            Counted();
            break;
        case json::parse_event_t::value:
            Counted();
            break;
        }
        return true;
    }
    [[nodiscard]] const std::optional<std::string>& Repeated() const { return m_repeated; }

private:
    struct Open {
        bool array;
        std::size_t index; // an array's next element
        std::string key;   // an object's current field
        std::set<std::string> keys;
    };
    // The path of the value that comes next in the innermost open object or array.
    [[nodiscard]] std::string Path() const
    {
        std::string path;
        for (const Open& o : m_open) {
            if (o.array)
                path += "[" + std::to_string(o.index) + "]";
            else
                path += (path.empty() ? "" : ".") + o.key;
        }
        return path;
    }
    void Counted()
    {
        if (!m_open.empty() && m_open.back().array)
            ++m_open.back().index;
    }
    std::vector<Open> m_open;
    std::optional<std::string> m_repeated;
};

// The library's text names the place ("parse error at line 3, column 5: ..."); its own tag in
// brackets means nothing to a user. The token it quotes last ("last read: '...'") is text of the
// file, of any length and bytes.
std::string LibraryText(const json::exception& e)
{
    std::string what = e.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
        what = what.substr(close + 2);
    for (std::string_view mark : {"; last read: '", "parsing '"}) {
        const std::size_t open = what.find(mark);
        if (open == std::string::npos)
            continue;
        const std::size_t from = open + mark.size();
        // The token ends at the last quote, or before the library's "; expected ..." after it.
        std::size_t close = what.rfind("; expected ");
        close = close != std::string::npos && close > from && what[close - 1] == '\'' ? close - 1 : what.rfind('\'');
        if (close == std::string::npos || close < from)
            continue;
        return EscapedText(what.substr(0, from)) + QuotedText(std::string_view(what).substr(from, close - from)) + EscapedText(what.substr(close));
    }
    return QuotedText(what, 400);
}

} // namespace

std::string GameDefinitionError::Message() const
{
    return EscapedText(file.string()) + ": " + (field.empty() ? "" : "field '" + QuotedText(field) + "': ") + reason;
}

GameDefinitionResult ParseGameDefinition(std::string_view json_text, const std::filesystem::path& file)
{
    json root;
    RepeatedFieldWatch watch;
    try {
        root = json::parse(json_text.begin(), json_text.end(), std::ref(watch));
    } catch (const json::exception& e) {
        // A syntax fault, or a number beyond what the library holds (1e999).
        return GameDefinitionError {file, "", "not valid JSON: " + LibraryText(e)};
    }
    if (watch.Repeated())
        return GameDefinitionError {file, *watch.Repeated(), "given twice"};
    try {
        return Definition(root, file);
    } catch (const FieldFault& f) {
        return GameDefinitionError {file, f.field, f.reason};
    } catch (const json::exception& e) {
        return GameDefinitionError {file, "", "cannot be read: " + LibraryText(e)};
    }
}

GameDefinitionResult ReadGameDefinition(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return GameDefinitionError {file, "", "is not a file that can be read"};
    // A definition is a few hundred bytes; anything much larger is not one.
    constexpr std::uintmax_t Largest = 64 * 1024;
    if (std::filesystem::file_size(file, ec) > Largest)
        return GameDefinitionError {file, "", "is too large for a game's definition"};
    // Read as the store is: without blocking, and only if it is (still) a regular file.
    StoreFile read = ReadStoreBytes(file);
    if (!read.exists || !read.error.empty())
        return GameDefinitionError {file, "", read.exists ? "cannot be read (" + read.error + ")" : "is not a file that can be read"};
    if (read.bytes.size() > Largest)
        return GameDefinitionError {file, "", "is too large for a game's definition"};
    return ParseGameDefinition(read.bytes, file);
}

} // namespace zemplor
