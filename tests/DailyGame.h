#pragma once

// A user's game drawn every day, as Lucky for Life is (5 of 1..48 and a Lucky Ball of 1..18):
// a definition file and its history written to a folder and read as the program reads them.
#include "TempDir.h"
#include "history/DrawCalendar.h"
#include "history/DrawLineFormat.h"
#include "store/GameCatalog.h"

#include <set>
#include <sstream>
#include <string>

namespace zemplor::fixture {

inline constexpr const char* DailyGameId = "lucky-for-life";

inline std::string DailyGameDefinition(const std::string& history_file)
{
    return R"({
  "id": "lucky-for-life",
  "name": "Lucky for Life",
  "bonus_name": "Lucky Ball",
  "regular_max": 48,
  "bonus_max": 18,
  "first_draw": "2023-02-20",
  "schedule": ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"])"
        + (history_file.empty() ? std::string() : ",\n  \"history\": \"" + history_file + "\"") + "\n}\n";
}

// The catalog of `dir`/games with the daily game of `count` drawings: drawing k holds five
// consecutive numbers from k mod 43 + 1 (so never 48) and the Lucky Ball k mod 18 + 1; the
// drawings in `with_48` (0-based) hold 48 in place of their fifth number.
inline GameCatalog DailyGameCatalog(const TempDir& dir, int count, const std::set<int>& with_48 = {})
{
    dir.Write("games/lucky.json", DailyGameDefinition(count > 0 ? "lucky.txt" : ""));
    std::ostringstream lines;
    CivilDate d {2023, 2, 20};
    for (int k = 0; k < count; ++k) {
        const int a = k % 43;
        lines << FormatIsoDate(d) << ' ' << a + 1 << ' ' << a + 2 << ' ' << a + 3 << ' ' << a + 4 << ' '
              << (with_48.count(k) ? 48 : a + 5) << ' ' << k % 18 + 1 << '\n';
        d = CivilFromDays(DaysFromCivil(d) + 1);
    }
    if (count > 0)
        dir.Write("games/lucky.txt", lines.str());
    GameCatalog catalog = GameCatalog::Load(dir / "games");
    EXPECT_TRUE(catalog.Problems().empty()) << catalog.Problems().front();
    EXPECT_NE(catalog.Find(DailyGameId), nullptr);
    return catalog;
}

} // namespace zemplor::fixture
