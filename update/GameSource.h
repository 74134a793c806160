#pragma once

#include "store/GameCatalog.h"

#include <string>
#include <string_view>

namespace zemplor {

// Where a game's results are published: the New York State lottery's open-data files for the
// two games played today (every drawing since 2010 and 2002, newest first, as CSV), the address
// a user's definition names in "source", else none.
inline constexpr std::string_view PowerballSource = "https://data.ny.gov/api/views/d6yy-54nr/rows.csv?accessType=DOWNLOAD";
inline constexpr std::string_view MegaMillionsSource = "https://data.ny.gov/api/views/5xaw-6ayf/rows.csv?accessType=DOWNLOAD";

// Empty when the game has none.
[[nodiscard]] std::string SourceOf(const CatalogGame& game);

} // namespace zemplor
