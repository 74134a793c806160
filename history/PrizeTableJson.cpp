#include "history/PrizeTableJson.h"

#include "history/Game.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace zemplor {

namespace {

using nlohmann::json;

struct Fault {
    std::string field;
    std::string reason;
};

[[noreturn]] void Fail(std::string field, std::string reason) { throw Fault {std::move(field), std::move(reason)}; }

void OnlyFields(const json& object, const std::string& at, const std::set<std::string>& known)
{
    if (!object.is_object())
        Fail(at, "must be an object { ... }");
    for (const auto& [key, _] : object.items())
        if (!known.contains(key))
            Fail(at.empty() ? key : at + "." + key, "unknown field");
}

const json& Required(const json& object, const std::string& at, const std::string& key)
{
    auto it = object.find(key);
    if (it == object.end())
        Fail(at.empty() ? key : at + "." + key, "missing");
    return *it;
}

double Amount(const json& value, const std::string& at, bool zero_allowed)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0
        || (!zero_allowed && value.get<double>() == 0))
        Fail(at, zero_allowed ? "must be an amount of 0 or more" : "must be an amount above 0");
    return value.get<double>();
}

std::string Text(const json& value, const std::string& at, std::size_t longest)
{
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(at, "must be a text in quotes");
    std::string s = value.get<std::string>();
    if (s.size() > longest)
        Fail(at, "must be at most " + std::to_string(longest) + " characters long");
    for (char c : s)
        if (c < 0x20 || c > 0x7e)
            Fail(at, "may hold only printable ASCII characters");
    return s;
}

CivilDate DateOrMonth(const json& value, const std::string& at, bool last)
{
    if (auto d = ReadDateOrMonth(value.is_string() ? value.get<std::string>() : std::string(), last))
        return *d;
    Fail(at, "must be a date YYYY-MM-DD or a month YYYY-MM in quotes");
}

std::optional<PrizeKind> KindFromName(std::string_view name)
{
    for (PrizeKind k : {PrizeKind::Jackpot, PrizeKind::Fixed, PrizeKind::PariMutuel, PrizeKind::FreePlay, PrizeKind::Annuity})
        if (PrizeKindName(k) == name)
            return k;
    return std::nullopt;
}

// The numbers a ticket line can match of each kind: the regular ones, and the bonus ones (of a
// same-drum game the ticket's other numbers meet the drawn bonus numbers).
void ReadMatch(PrizeTier& tier, const std::string& at, const Game& game)
{
    const std::string& s = tier.match;
    int r = -1, b = 0;
    char tail = 0;
    const bool plain = std::sscanf(s.c_str(), "%d%c", &r, &tail) == 1 && s.find_first_not_of("0123456789") == std::string::npos;
    const bool with_bonus = !plain && std::sscanf(s.c_str(), "%d+%d%c", &r, &b, &tail) == 2
        && s.find_first_not_of("0123456789+") == std::string::npos;
    if (!plain && !with_bonus)
        Fail(at, "'" + s + "' is not a match such as \"5+1\" or \"6\"");
    tier.regular = r;
    tier.bonus = b;
    if (std::string fault = MatchShapeFault(tier, game); !fault.empty())
        Fail(at, fault);
}

PrizeTier ReadTier(const json& t, const std::string& at, const Game& game)
{
    OnlyFields(t, at, {"match", "name", "kind", "prize", "multiplied"});
    PrizeTier tier;
    tier.match = Text(Required(t, at, "match"), at + ".match", 8);
    ReadMatch(tier, at + ".match", game);
    tier.name = Text(Required(t, at, "name"), at + ".name", 24);
    const json& kind = Required(t, at, "kind");
    auto k = kind.is_string() ? KindFromName(kind.get<std::string>()) : std::nullopt;
    if (!k)
        Fail(at + ".kind", "must be one of jackpot, fixed, pari-mutuel, free-play, annuity");
    tier.kind = *k;
    auto prize = t.find("prize");
    if (tier.kind == PrizeKind::Fixed) {
        if (prize == t.end())
            Fail(at + ".prize", "missing (a fixed tier has a set prize)");
        tier.prize = Amount(*prize, at + ".prize", false);
    } else if (prize != t.end()) {
        Fail(at + ".prize", "only a fixed tier has a set prize");
    }
    if (auto m = t.find("multiplied"); m != t.end()) {
        if (!m->is_boolean())
            Fail(at + ".multiplied", "must be true or false");
        tier.multiplied = m->get<bool>();
    }
    return tier;
}

// One table; `known` names its fields (a shipped table also names its game and sources).
PrizeTable ReadTable(const json& e, const std::string& at, const Game& game, const std::set<std::string>& known)
{
    OnlyFields(e, at, known);
    PrizeTable table;
    if (auto f = e.find("from"); f != e.end())
        table.from = DateOrMonth(*f, at + ".from", false);
    if (auto u = e.find("until"); u != e.end()) {
        table.until = DateOrMonth(*u, at + ".until", true);
        if (*table.until < table.from)
            Fail(at + ".until", "comes before from");
    }
    table.price = Amount(Required(e, at, "price"), at + ".price", false);
    table.currency = Text(Required(e, at, "currency"), at + ".currency", 3);
    if (auto s = e.find("selections"); s != e.end()) {
        if (!s->is_number_integer() || s->get<long long>() < 1 || s->get<long long>() > 10)
            Fail(at + ".selections", "must be a whole number from 1 to 10");
        table.selections = int(s->get<long long>());
    }
    if (auto m = e.find("multiplier"); m != e.end()) {
        if (!m->is_array() || m->empty())
            Fail(at + ".multiplier", "must be a list of {\"times\": N, \"one_in\": X}");
        for (std::size_t i = 0; i < m->size(); ++i) {
            const std::string mat = at + ".multiplier[" + std::to_string(i) + "]";
            OnlyFields((*m)[i], mat, {"times", "one_in"});
            const json& times = Required((*m)[i], mat, "times");
            if (!times.is_number_integer() || times.get<long long>() < 1 || times.get<long long>() > 100)
                Fail(mat + ".times", "must be a whole number from 1 to 100");
            const double one_in = Amount(Required((*m)[i], mat, "one_in"), mat + ".one_in", false);
            table.multipliers.push_back({int(times.get<long long>()), one_in});
        }
    }
    const json& tiers = Required(e, at, "tiers");
    if (!tiers.is_array() || tiers.empty())
        Fail(at + ".tiers", "must be a list of tiers");
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const std::string tat = at + ".tiers[" + std::to_string(i) + "]";
        PrizeTier tier = ReadTier(tiers[i], tat, game);
        for (const PrizeTier& other : table.tiers)
            if (other.regular == tier.regular && other.bonus == tier.bonus)
                Fail(tat + ".match", "'" + tier.match + "' is the match of another tier ('" + other.match + "')");
        if (tier.multiplied && table.multipliers.empty())
            Fail(tat + ".multiplied", "the table has no multiplier");
        table.tiers.push_back(std::move(tier));
    }
    return table;
}

// A game's tables follow one another in time.
void Append(std::vector<PrizeTable>& tables, PrizeTable table, const std::string& at)
{
    if (!tables.empty() && (!tables.back().until || table.from <= *tables.back().until))
        Fail(at + ".from", "must come after the until of the table before");
    tables.push_back(std::move(table));
}

const std::set<std::string> TableFields {"from", "until", "price", "currency", "selections", "multiplier", "tiers"};

// Any shape the program serves: a match is checked against the most numbers a line can have.
Game AnyShape()
{
    Game g;
    g.regular_count = HighestRegularCount;
    g.bonus_count = HighestBonusCount;
    return g;
}

} // namespace

PrizeTablesResult ReadPrizeTables(std::string_view json_text, const Game& game, const std::string& field)
{
    try {
        const json list = json::parse(json_text.begin(), json_text.end());
        if (!list.is_array())
            Fail(field, "must be a list of prize tables");
        std::vector<PrizeTable> tables;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            Append(tables, ReadTable(list[i], at, game, TableFields), at);
        }
        return tables;
    } catch (const json::parse_error&) {
        return PrizeFault {field, "not valid JSON"};
    } catch (const Fault& f) {
        return PrizeFault {f.field, f.reason};
    }
}

PrizeFileResult ReadPrizeFile(std::string_view json_text, std::span<const Game> shapes)
{
    try {
        const json root = json::parse(json_text.begin(), json_text.end());
        OnlyFields(root, "", {"about", "tables"});
        const json& list = Required(root, "", "tables");
        if (!list.is_array())
            Fail("tables", "must be a list of prize tables");
        std::set<std::string> known = TableFields;
        known.insert({"game", "sources"});
        const Game any = AnyShape();
        std::vector<FormatPrizeTables> formats;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "tables[" + std::to_string(i) + "]";
            if (!list[i].is_object())
                Fail(at, "must be an object { ... }");
            const std::string id = Text(Required(list[i], at, "game"), at + ".game", 40);
            if (auto s = list[i].find("sources"); s != list[i].end()) {
                if (!s->is_array() || s->empty())
                    Fail(at + ".sources", "must be a list of where the figures come from");
                for (std::size_t k = 0; k < s->size(); ++k)
                    Text((*s)[k], at + ".sources[" + std::to_string(k) + "]", 400);
            }
            auto shape = std::find_if(shapes.begin(), shapes.end(), [&](const Game& g) { return g.id == id; });
            PrizeTable table = ReadTable(list[i], at, shape != shapes.end() ? *shape : any, known);
            auto format = std::find_if(formats.begin(), formats.end(), [&](const FormatPrizeTables& f) { return f.game == id; });
            if (format == formats.end())
                format = formats.insert(formats.end(), FormatPrizeTables {id, {}});
            Append(format->tables, std::move(table), at);
        }
        return formats;
    } catch (const json::parse_error& e) {
        return PrizeFault {"", std::string("not valid JSON: ") + e.what()};
    } catch (const Fault& f) {
        return PrizeFault {f.field, f.reason};
    }
}

} // namespace zemplor
